#pragma once

#include "base/OntAddress.h"
#include "base/OpContext.h"
#include "operations/SelectedOnt.h"

#include <QString>

namespace olt::provisioning {

struct RegistrationState;

// Delete ONT by number (GPON) and Delete selected ONT (GPON or EPON, with the
// optional removal of the ONT's multicast users). Each returns whether the
// deletion was sent.
class DeletionFlows
{
public:
    DeletionFlows(base::OpContext ctx, RegistrationState &state);

    // The ONT detail query fields name the ONT.
    bool deleteByNumber(const base::OntAddress &address);
    bool deleteSelected(const operations::SelectedOnt &row);

private:
    base::OpContext m_ctx;
    RegistrationState &m_state;
};

} // namespace olt::provisioning
