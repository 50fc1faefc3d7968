/*
 * Declares the standard first-time provisioning page. Its input widgets are kept as members so the
 * two button handlers and setDefaults can read and fill them after construction.
 */
#pragma once

#include "app/PageDefaults.h"
#include "base/OpContext.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace olt::ui {

class Availability;

// "标准开局": first-time provisioning and IPTV in one click each.
class ProvisionPage : public QWidget
{
    Q_OBJECT
public:
    ProvisionPage(base::OpContext &ops, Availability &available);

    void setDefaults(const app::ProvisionDefaults &defaults);

private:
    // Profile number fields for the GPON and EPON line and service templates, read only by the
    // first-time handler.
    QLineEdit *m_gLine, *m_gService, *m_eLine, *m_eService;
    QComboBox *m_bandwidth;
    QLineEdit *m_dba, *m_gemport;
    QLineEdit *m_outerVlan, *m_uplinkBoard;
    QComboBox *m_uplinkPort;
    QLineEdit *m_innerVlan, *m_ethPort;
    QCheckBox *m_serviceOn, *m_qinq;
    QLineEdit *m_iptvOuterVlan, *m_iptvUplinkBoard;
    QComboBox *m_iptvUplinkPort;
    QLineEdit *m_iptvInnerVlan, *m_multicastVlan, *m_iptvEthPort;
};

} // namespace olt::ui
