// The optical reply parser on any GBK text: every row it finds has an ONT
// number, and no cell holds the "-" that stands for no reading.
#include "FuzzSupport.h"

#include "base/Gbk.h"
#include "replies/OpticalParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace olt::replies;
    olt::fuzz::Input in(data, size);
    const QString reply = olt::base::fromGbk(in.rest());
    const OpticalReply parsed = parseOptical(reply);
    for (const OpticalRow &row : parsed.rows) {
        if (!parsed.single && row.ontId.isEmpty())
            olt::fuzz::fail("a table row without its ONT number");
        for (const QString *cell : {&row.rxPower, &row.txPower, &row.oltRxPower, &row.temperature,
                                    &row.voltage, &row.biasCurrent, &row.distance}) {
            if (*cell == QLatin1String("-"))
                olt::fuzz::fail("\"-\" kept as a reading");
        }
    }
    return 0;
}
