#pragma once

#include "base/OpContext.h"
#include "operations/SelectedOnt.h"

#include <QString>

namespace olt::provisioning {

struct RegistrationState;

// The ONT detail query fields, for Delete ONT by number.
struct OntAddress
{
    QString frame, slot, port, ont;
};

// Delete ONT by number (GPON) and Delete selected ONT (GPON or EPON, with the
// optional removal of the ONT's multicast users). Each returns whether the
// deletion was sent.
class DeletionFlows
{
public:
    DeletionFlows(base::OpContext ctx, RegistrationState &state);

    bool deleteByNumber(const OntAddress &address);
    bool deleteSelected(const operations::SelectedOnt &row);

private:
    base::OpContext m_ctx;
    RegistrationState &m_state;
};

} // namespace olt::provisioning
