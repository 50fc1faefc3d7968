#pragma once

#include "base/OpContext.h"

#include <QString>

namespace olt::provisioning {

struct RegistrationState;

// The ONT detail query fields, for Delete ONT by number.
struct OntAddress
{
    QString frame, slot, port, ont;
};

// The selected row of the ONT list grid (columns 0, 1 and 2).
struct SelectedOnt
{
    QString fsp, ont, serial;
};

// Delete ONT by number (GPON) and Delete selected ONT (GPON or EPON, with the
// optional removal of the ONT's multicast users). Each returns whether the
// deletion was sent.
class DeletionFlows
{
public:
    DeletionFlows(base::OpContext ctx, RegistrationState &state);

    bool deleteByNumber(const OntAddress &address);
    bool deleteSelected(const SelectedOnt &row);

private:
    base::OpContext m_ctx;
    RegistrationState &m_state;
};

} // namespace olt::provisioning
