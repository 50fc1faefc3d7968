// The stored password form: decode undoes encode for every password GBK can
// hold, under any key constant and salt; decoding junk never crashes.
#include "FuzzSupport.h"

#include "base/Gbk.h"
#include "base/PasswordCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace olt::base;
    olt::fuzz::Input in(data, size);
    const int salt = 10 + in.byte() % 90;
    const QString keyConstant = fromGbk(in.until('\0'));
    const QByteArrayView rest = in.rest();

    // The same bytes as a stored form.
    (void)password::decode(QString::fromLatin1(rest), keyConstant);

    const QString plain = fromGbk(rest);
    if (fromGbk(toGbk(plain)) != plain || fromGbk(toGbk(keyConstant)) != keyConstant)
        return 0;
    const QString stored = password::encode(plain, keyConstant, salt);
    if (password::decode(stored, keyConstant) != plain)
        olt::fuzz::fail("decode(encode(p)) != p");
    return 0;
}
