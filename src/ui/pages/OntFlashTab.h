#pragma once

#include "base/OpContext.h"

#include <QWidget>

class QLineEdit;

namespace olt::ui {

class Availability;

// "ONT 刷机": confirm every auto-found ONT of a port with two profiles.
class OntFlashTab : public QWidget
{
    Q_OBJECT
public:
    OntFlashTab(base::OpContext &ops, Availability &available);

private:
    QLineEdit *m_frame;
    QLineEdit *m_slot;
    QLineEdit *m_port;
    QLineEdit *m_lineProfile;
    QLineEdit *m_serviceProfile;
};

} // namespace olt::ui
