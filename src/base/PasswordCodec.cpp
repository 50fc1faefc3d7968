/*
 * Stores a password as the uppercase hex of a salt byte followed by DES-ECB blocks of its GBK
 * bytes, prefixed with their length, and turns that back into text. Both directions build the key
 * schedule from the salt's decimal digits and the key constant. keyConstant prefers the
 * environment variable over the built-in default. decode returns empty for anything that fails its
 * format checks.
 */
#include "base/PasswordCodec.h"

#include "base/Gbk.h"

#include <QRandomGenerator>
#include <QtEndian>

#include <openssl/des.h>

namespace olt::base::password {

namespace {

const char kDefaultKey[] = "Qv7";

DES_key_schedule scheduleFor(int salt, const QString &keyConstant)
{
    // For salt 42 the bytes are '4', '2', then the GBK key. Byte i is XORed into key[i % 8], so
    // longer input wraps around.
    const QByteArray k = QByteArray::number(salt) + toGbk(keyConstant);
    DES_cblock key = {0, 0, 0, 0, 0, 0, 0, 0};
    for (qsizetype i = 0; i < k.size(); ++i)
        key[i % 8] ^= static_cast<unsigned char>(k[i]);
    DES_key_schedule schedule;
    DES_set_key_unchecked(&key, &schedule); // parity bits are ignored
    return schedule;
}

QByteArray cryptBlocks(const QByteArray &in, DES_key_schedule &schedule, int mode)
{
    QByteArray out(in.size(), '\0');
    // A trailing part shorter than eight bytes stays zero. encode pads to whole blocks and decode
    // checks for them.
    for (qsizetype i = 0; i + 8 <= in.size(); i += 8) {
        DES_ecb_encrypt(reinterpret_cast<DES_cblock *>(const_cast<char *>(in.constData() + i)),
                        reinterpret_cast<DES_cblock *>(out.data() + i), &schedule, mode);
    }
    return out;
}

int hexDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

} // namespace

QString keyConstant()
{
    const QString fromEnv = qEnvironmentVariable("OLTCONSOLE_PASSWORD_KEY");
    return fromEnv.isEmpty() ? QString::fromLatin1(kDefaultKey) : fromEnv;
}

QString encode(const QString &password, const QString &keyConstant, int salt)
{
    // The salt fills one byte when written, and 10..99 keeps it at two decimal digits for the key.
    if (salt < 10 || salt > 99)
        salt = static_cast<int>(QRandomGenerator::global()->bounded(10, 100));
    QByteArray stored(1, static_cast<char>(salt));
    if (!password.isEmpty()) {
        const QByteArray p = toGbk(password);
        QByteArray plain(4, '\0');
        // The length prefix lets decode drop the zero padding. For example, a 5-byte password
        // makes 4 + 5 = 9 bytes, padded to 16, and 17 stored bytes become 34 hex characters.
        qToLittleEndian<quint32>(static_cast<quint32>(p.size()), plain.data());
        plain += p;
        while (plain.size() % 8 != 0)
            plain += '\0';
        DES_key_schedule schedule = scheduleFor(salt, keyConstant);
        stored += cryptBlocks(plain, schedule, DES_ENCRYPT);
    }
    // An empty password stores only the salt, two hex characters, which decode turns back into
    // empty text.
    return QString::fromLatin1(stored.toHex().toUpper());
}

QString decode(const QString &stored, const QString &keyConstant)
{
    QByteArray bytes;
    for (qsizetype i = 0; i + 1 < stored.size(); i += 2) {
        const int hi = hexDigit(stored[i]);
        const int lo = hexDigit(stored[i + 1]);
        if (hi < 0 || lo < 0)
            return {}; // not something encode produced
        bytes += static_cast<char>(hi * 16 + lo);
    }
    if (bytes.isEmpty())
        return {};
    const int salt = static_cast<unsigned char>(bytes[0]);
    const QByteArray cipher = bytes.mid(1);
    if (cipher.isEmpty() || cipher.size() % 8 != 0)
        return {};
    DES_key_schedule schedule = scheduleFor(salt, keyConstant);
    const QByteArray plain = cryptBlocks(cipher, schedule, DES_DECRYPT);
    const qint32 length = qFromLittleEndian<qint32>(plain.constData());
    // Only the size that encode makes is accepted: 4 + L rounded up to a multiple of 8, which lies
    // in L+4 .. L+11. For L = 5, 16 bytes pass and 24 are refused.
    if (length <= 0 || cipher.size() >= qint64(length) + 12 || cipher.size() < qint64(length) + 4)
        return {};
    return fromGbk(QByteArrayView(plain).sliced(4, length));
}

} // namespace olt::base::password
