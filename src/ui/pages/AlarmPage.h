/*
 * Declares the alarm page, which keeps only its text pane and hands it out by reference.
 */
#pragma once

#include "base/OpContext.h"

#include <QWidget>

class QPlainTextEdit;

namespace olt::ui {

class Availability;

// "报警状态": the alarm pane.
class AlarmPage : public QWidget
{
    Q_OBJECT
public:
    AlarmPage(base::OpContext &ops, Availability &available);

    QPlainTextEdit &pane() const { return *m_pane; }

private:
    QPlainTextEdit *m_pane;
};

} // namespace olt::ui
