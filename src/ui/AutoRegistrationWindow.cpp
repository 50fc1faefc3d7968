/*
 * Modal dialog that edits the automatic-registration period and drives the shared timer directly:
 * each change of the field restarts or stops it, and a note says why when the period cannot be
 * used.
 */
#include "ui/AutoRegistrationWindow.h"

#include "base/SettingKeys.h"
#include "base/Settings.h"
#include "operations/RegistrationPeriod.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

namespace olt::ui {

AutoRegistrationWindow::AutoRegistrationWindow(const base::Settings &settings, QTimer &timer,
                                               QWidget *parent)
    : QDialog(parent)
    , m_timer(timer)
{
    setObjectName(QStringLiteral("autoRegistrationWindow"));
    setWindowTitle(QStringLiteral("ONT自动注册中"));
    setModal(true);

    auto *picture = new QLabel;
    picture->setObjectName(QStringLiteral("autoRegistrationPicture"));
    // The standard reload icon, scaled to 48 by 48.
    picture->setPixmap(
        QApplication::style()->standardIcon(QStyle::SP_BrowserReload).pixmap(48, 48));
    m_period = new QLineEdit;
    m_period->setObjectName(QStringLiteral("autoRegistrationPeriod"));
    m_test = new QPushButton(QStringLiteral("自动测试"));
    m_test->setObjectName(QStringLiteral("autoRegistrationTest"));
    m_test->setEnabled(false); // enabled by the registration wiring
    m_note = new QLabel;
    m_note->setObjectName(QStringLiteral("autoRegistrationPeriodNote"));

    auto *layout = new QGridLayout(this);
    // The picture spans two rows in column 0; the note below spans all three columns.
    layout->addWidget(picture, 0, 0, 2, 1);
    layout->addWidget(new QLabel(QStringLiteral("监控周期(分钟)：")), 0, 1);
    layout->addWidget(m_period, 0, 2);
    layout->addWidget(m_test, 1, 2);
    layout->addWidget(m_note, 2, 0, 1, 3);

    m_period->setText(settings.read(base::keys::kRegistrationPeriod));
    // Applied at once, so opening the dialog restarts the timer with the saved period.
    applyPeriod(m_period->text());
    connect(m_period, &QLineEdit::textChanged, this, &AutoRegistrationWindow::applyPeriod);
}

// Runs on every edit of the field, so each keystroke that leaves a usable period restarts the
// timer from zero.
void AutoRegistrationWindow::applyPeriod(const QString &text)
{
    const int interval = operations::registrationIntervalMs(text);
    // Only a positive interval runs the timer; zero or less, as registrationIntervalMs returns for
    // an unusable period, stops it.
    if (interval > 0)
        m_timer.start(interval);
    else
        m_timer.stop();
    m_timer.setInterval(interval);
    // The note is cleared whenever the period is usable.
    m_note->setText(interval > 0 ? QString() : operations::unusablePeriodNote(text));
}

} // namespace olt::ui
