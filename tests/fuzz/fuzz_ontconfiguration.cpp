// OntConfiguration::parse on any text for ONT 0/1/3 5, with its promises
// checked: it keeps only that ONT's lines, what it keeps survives being
// stored and read back, and a complete read always gives a restore script
// that adds that ONT in its own interface.
#include "FuzzSupport.h"

#include "replies/OntConfiguration.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    olt::fuzz::Input in(data, size);
    const QString text = QString::fromUtf8(in.rest());
    using olt::replies::OntConfiguration;
    const OntConfiguration c = OntConfiguration::parse(text, QStringLiteral("0/1/3"), 5);
    if (!c.complete()) {
        if (!c.restoreScript(5).isEmpty())
            olt::fuzz::fail("a restore script from an incomplete read");
        return 0;
    }
    if (c.frameSlot != QLatin1String("0/1"))
        olt::fuzz::fail("the ONT read in another interface");
    // Blanks as the text had them: the words are what must be this ONT's.
    if (!c.addLine.simplified().startsWith(QLatin1String("ont add 3 5 ")))
        olt::fuzz::fail("an add line of another ONT");
    for (const QString &line : c.servicePortLines) {
        if (!(line.simplified() + u' ').contains(QLatin1String(" 0/1/3 ont 5 ")))
            olt::fuzz::fail("a service port of another ONT");
    }
    const QString script = c.restoreScript(9);
    if (!script.startsWith(QStringLiteral("interface ") + c.technology +
                           QStringLiteral(" 0/1\r\n")) ||
        !script.contains(QLatin1String("\r\nont add 3 9 ")))
        olt::fuzz::fail("the restore script does not add the ONT back as 9");
    if (OntConfiguration::fromText(c.toText()).restoreScript(9) != script)
        olt::fuzz::fail("the stored form reads back differently");
    return 0;
}
