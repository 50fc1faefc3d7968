#pragma once

#include "app/StartupWindow.h"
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
    void setField(app::FieldId field, const QString &text);

private:
    QList<QLineEdit *> m_fields;
    QPlainTextEdit *m_pane;
};

} // namespace olt::ui
