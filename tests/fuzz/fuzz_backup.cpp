// The ONT extraction from a backup configuration, both technologies.
#include "FuzzSupport.h"

#include "provisioning/BackupExtraction.h"

// The whole input is treated as a configuration and extracted for both GPON and EPON. The count
// starts at -1, so an extraction that never sets it fails the check.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace olt::provisioning;
    const QByteArrayView cfg(reinterpret_cast<const char *>(data), qsizetype(size));
    for (Pon pon : {Pon::Gpon, Pon::Epon}) {
        qsizetype count = -1;
        const QByteArray out = extractOnts(cfg, pon, &count);
        // Each counted ONT must add at least one CR LF line to the output.
        if (count < 0 || out.count("\r\n") < count)
            olt::fuzz::fail("fewer lines than ONTs counted");
    }
    return 0;
}
