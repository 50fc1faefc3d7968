#pragma once

#include "base/OpContext.h"

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

namespace olt::ui {

class Availability;

// "板卡管理": board operations by board field.
class BoardPage : public QWidget
{
    Q_OBJECT
public:
    BoardPage(base::OpContext &ops, Availability &available);

    QPlainTextEdit &pane() const { return *m_pane; }
    // Start-up: every board field.
    void setDefaults(const QString &board);

private:
    QList<QLineEdit *> m_fields;
    QPlainTextEdit *m_pane;
};

} // namespace olt::ui
