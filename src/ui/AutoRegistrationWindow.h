#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace olt::base {
class Settings;
}

namespace olt::ui {

// "ONT自动注册中": the period of the automatic-registration timer while open.
class AutoRegistrationWindow : public QDialog
{
    Q_OBJECT
public:
    AutoRegistrationWindow(const base::Settings &settings, QTimer &timer,
                           QWidget *parent = nullptr);

    QLineEdit *periodField() const { return m_period; }
    QPushButton *testButton() const { return m_test; }
    // Says why nothing runs when the period cannot be used; empty otherwise.
    QLabel *periodNote() const { return m_note; }

private:
    void applyPeriod(const QString &text);

    QTimer &m_timer;
    QLineEdit *m_period;
    QPushButton *m_test;
    QLabel *m_note;
};

} // namespace olt::ui
