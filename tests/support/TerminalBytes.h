#pragma once

#include <QByteArray>
#include <QString>

namespace olt::test {

// The device's paging prompt in Chinese mode, as GBK bytes on the wire
// ("---- 任意键继续显示 ( 'Q' 键退出 ) ----"), written out byte by byte so
// that it does not depend on the program's own encoder.
inline QByteArray zhPagingPrompt()
{
    return QByteArrayLiteral("---- \xC8\xCE\xD2\xE2\xBC\xFC\xBC\xCC\xD0\xF8\xCF\xD4\xCA\xBE"
                             " ( 'Q' \xBC\xFC\xCD\xCB\xB3\xF6 ) ----");
}

// What the device sends after a paging prompt to wipe it: n cursor steps
// back, n blanks, n steps back again.
inline QByteArray erase(int n)
{
    return "\x1b[" + QByteArray::number(n) + "D" + QByteArray(n, ' ') + "\x1b[" +
           QByteArray::number(n) + "D";
}

// What the console writes in one go once the device asks for the user name:
// the credentials, then the script that leaves the device in the Chinese
// mode at the configuration prompt.
inline QByteArray loginBytes(const QByteArray &user, const QByteArray &password)
{
    return user + "\r\n" + password +
           "\r\nQ\r\n\r\nenable\r\nconfig\r\nswitch language-mode\r\n\r\n";
}

} // namespace olt::test
