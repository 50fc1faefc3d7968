#pragma once

#include "base/Gbk.h"

#include <QByteArray>
#include <QString>

namespace olt::test {

// The device's paging prompt in Chinese mode, as GBK bytes on the wire.
inline QByteArray zhPagingPrompt()
{
    return base::toGbk(QStringLiteral("---- 任意键继续显示 ( 'Q' 键退出 ) ----"));
}

// What the device sends after a paging prompt to wipe it: n cursor steps
// back, n blanks, n steps back again.
inline QByteArray erase(int n)
{
    return "\x1b[" + QByteArray::number(n) + "D" + QByteArray(n, ' ') + "\x1b[" + QByteArray::number(n) + "D";
}

} // namespace olt::test
