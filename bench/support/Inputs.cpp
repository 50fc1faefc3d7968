/*
 * Builds synthetic device replies as GBK-encoded bytes for the benchmarks: a paged ONT list,
 * auto-find blocks, a running configuration of a requested size and a backup file. All of them
 * share one serial-number scheme derived from slot, port and ONT. Every reply except the backup
 * file ends with a CLI prompt line. onWire cuts a reply the way a paging terminal sends it, with a
 * paging prompt after each page and an erase sequence before the next, split into fixed-size
 * chunks. joined concatenates the chunks back into one byte array.
 */
#include "support/Inputs.h"

#include "base/Gbk.h"

#include <QString>

namespace olt::bench {

namespace {

QByteArray gbk(const QString &text)
{
    return base::toGbk(text);
}

// The serial is a fixed prefix followed by slot, port and ONT packed into 24 bits, written as
// upper-case hex padded to 8 digits: slot 1, port 2, ONT 3 gives 0x10203, which reads 00010203.
// Serials stay distinct only while port and ONT are below 256, which every caller here keeps.
QByteArray sn(int slot, int port, int ont)
{
    return "4B4C5652" + QByteArray::number((slot << 16) | (port << 8) | ont, 16)
                            .toUpper()
                            .rightJustified(8, '0');
}

} // namespace

// Rows are written 128 per port, 16 ports per slot and 16 slots, so at most 32,768 rows appear and
// a larger count is cut there. Each port starts with its own table header and ends with a summary
// line. Every row whose ONT number leaves 3 when divided by 7 carries the offline status texts.
QByteArray ontListReply(int rows)
{
    const QByteArray dashes =
        "  -----------------------------------------------------------------------------\r\n";
    const QByteArray header =
        dashes +
        gbk(QStringLiteral(
            "  框/槽/端口 ONT    SN                控制        运行     配置     匹配     保护\r\n"
            "             编号                     标志        状态     状态     状态     "
            "侧\r\n")) +
        dashes;
    const QByteArray active = gbk(QStringLiteral("激活"));
    const QByteArray online = gbk(QStringLiteral("在线     正常     匹配     否"));
    const QByteArray offline = gbk(QStringLiteral("离线     初始     初始     否"));

    QByteArray out;
    // Roughly 80 bytes per row plus room for headers; this is only a capacity hint.
    out.reserve(qsizetype(rows) * 80 + 4096);
    out += "display ont info 0 all\r\n";
    int done = 0;
    for (int slot = 1; slot <= 16 && done < rows; ++slot) {
        for (int port = 0; port < 16 && done < rows; ++port) {
            // The frame/slot/port column is padded to 7 characters after a two-space indent: slot
            // 1, port 0 gives "0/ 1/0 ", while slot 10, port 15 fills all seven as "0/10/15".
            const QByteArray fsp = "  " + ("0/" + QByteArray::number(slot).rightJustified(2, ' ') +
                                           '/' + QByteArray::number(port))
                                              .leftJustified(7, ' ');
            out += header;
            int inPort = 0;
            for (int ont = 0; ont < 128 && done < rows; ++ont, ++done, ++inPort) {
                out += fsp;
                out += ' ';
                out += QByteArray::number(ont).rightJustified(3, ' ');
                out += "  ";
                out += sn(slot, port, ont);
                out += "  ";
                out += active;
                out += "        ";
                out += (ont % 7 == 3) ? offline : online;
                out += "\r\n";
            }
            out += dashes;
            // %3 appears twice, so both counts in the summary line take inPort.
            out += gbk(QStringLiteral("  在端口 0/%1/%2 下，ONT总数：%3，在线数：%3\r\n")
                           .arg(slot, 2)
                           .arg(port)
                           .arg(inPort));
            out += dashes;
        }
    }
    out += "\r\nMA5680T(config)#";
    return out;
}

// Block i maps to slot 1 + (i / 64) % 16, port (i / 4) % 16 and ONT i % 128, so four consecutive
// blocks share a port; block 70 lands on slot 2, port 1, ONT 70. Its day is 1 + i % 28 and its
// minute is i % 60, both zero-padded to two digits.
QByteArray autoFoundReply(int blocks)
{
    const QByteArray dashes =
        "   ----------------------------------------------------------------------------\r\n";
    QByteArray out = "display ont autofind all\r\n";
    for (int i = 0; i < blocks; ++i) {
        const int slot = 1 + (i / 64) % 16;
        const int port = (i / 4) % 16;
        const QByteArray id = sn(slot, port, i % 128);
        out += dashes;
        out += gbk(QStringLiteral("   序列号              : %1\r\n"
                                  "   框/槽/端口          : 0/%2/%3\r\n"
                                  "   ONT SN              : %4 (KLVR-%5)\r\n"
                                  "   密码                : 0x00000000000000000000\r\n"
                                  "   逻辑标识            :\r\n"
                                  "   校验码              :\r\n"
                                  "   生产厂商ID          : KLVR\r\n"
                                  "   ONT版本             : 1234A.D\r\n"
                                  "   ONT软件版本         : V3R015C10S150\r\n"
                                  "   ONT设备ID           : EG8145X6-10\r\n"
                                  "   ONT自定义信息       : EUCOMMONEBG4\r\n"
                                  "   ONT MAC             : -\r\n"
                                  "   ONT设备SN           : 123456789ABCDEFGHIJK\r\n"
                                  "   ONT自动发现时间     : 2016-01-%6 12:%7:00+08:00\r\n"
                                  "   多通道              : -\r\n")
                       .arg(i + 1)
                       .arg(slot)
                       .arg(port)
                       .arg(QString::fromLatin1(id), QString::fromLatin1(id.right(8)))
                       .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                       .arg(i % 60, 2, 10, QLatin1Char('0')));
    }
    out += dashes;
    out += "\r\nMA5680T(config)#";
    return out;
}

QByteArray configurationReply(qsizetype bytes)
{
    QByteArray out =
        "display current-configuration simple\r\n[MA5680T: V800R011C00SPC100]\r\n#\r\n[gpon]\r\n";
    out.reserve(bytes + 4096);
    // Slots cycle from 1 to 16 and back until the size is reached. The size is checked only before
    // each slot and each port, so a port always adds all 128 ONTs, and the result overshoots bytes
    // by up to one port's lines plus the trailer.
    for (int slot = 1; out.size() < bytes; slot = slot % 16 + 1) {
        out += "  <gpon-0/" + QByteArray::number(slot) + ">\r\n interface gpon 0/" +
               QByteArray::number(slot) + "\r\n";
        for (int port = 0; port < 16 && out.size() < bytes; ++port) {
            for (int ont = 0; ont < 128; ++ont) {
                out += " ont add " + QByteArray::number(port) + ' ' + QByteArray::number(ont) +
                       " sn-auth \"" + sn(slot, port, ont) +
                       "\" omci ont-lineprofile-id 10 ont-srvprofile-id 10 desc \"" +
                       gbk(QStringLiteral("楼道%1").arg(ont)) + "\"\r\n";
                out += " ont port native-vlan " + QByteArray::number(port) + ' ' +
                       QByteArray::number(ont) + " eth 1 vlan 3107 priority 0\r\n";
            }
        }
        out += "#\r\n";
    }
    out += "return\r\n\r\nMA5680T(config)#";
    return out;
}

// Slots are not capped at 16. Each slot gets its header and 16 auto-find lines even when few ONTs
// remain, then up to 2,048 ONT entries filled port by port.
QByteArray backupFile(int onts)
{
    QByteArray b;
    b.reserve(qsizetype(onts) * 280 + 4096);
    b += "#\r\n[gpon]\r\n";
    int done = 0;
    for (int slot = 1; done < onts; ++slot) {
        b += "  <gpon-0/" + QByteArray::number(slot) + ">\r\n interface gpon 0/" +
             QByteArray::number(slot) + "\r\n";
        for (int port = 0; port < 16; ++port)
            b += " port " + QByteArray::number(port) + " ont-auto-find enable\r\n";
        const int first = done;
        for (int port = 0; port < 16 && done < onts; ++port) {
            for (int ont = 0; ont < 128 && done < onts; ++ont, ++done) {
                b += " ont add " + QByteArray::number(port) + ' ' + QByteArray::number(ont) +
                     " sn-auth \"" + sn(slot, port, ont) +
                     "\" omci ont-lineprofile-id 3107 ont-srvprofile-id 3107 desc \"ONT_" +
                     QByteArray::number(ont) + "\"\r\n";
            }
        }
        // The native-VLAN lines come after all of the slot's ONT lines, three per ONT. The slot's
        // ONTs were added 128 per port in order, so port and ONT can be recovered from the offset;
        // for example, offset 130 is port 1, ONT 2.
        for (int k = first; k < done; ++k) {
            const int port = (k - first) / 128;
            const int ont = (k - first) % 128;
            for (const char *eth : {" eth 1", " eth 2", " eth 3"})
                b += " ont port native-vlan " + QByteArray::number(port) + ' ' +
                     QByteArray::number(ont) + eth + " vlan 3107 priority 0\r\n";
        }
        b += "#\r\n";
    }
    b += "[bbs-config]\r\n  <bbs-config>\r\n#\r\nreturn\r\n";
    return b;
}

QByteArray pagingPrompt()
{
    return gbk(QStringLiteral("---- 任意键继续显示 ( 'Q' 键退出 ) ----"));
}

// ESC [ n D moves the cursor n columns left. Moving back, writing spaces and moving back again
// blanks the prompt. Here n is the prompt's byte length in GBK.
QByteArray pagingErase()
{
    const qsizetype width = pagingPrompt().size();
    const QByteArray back = "\x1b[" + QByteArray::number(width) + "D";
    return back + QByteArray(width, ' ') + back;
}

// The reply is walked line by line; each line keeps its '\n', and the last line ends at the end of
// the reply. Chunks never straddle a page, so a page's last chunk can be shorter than chunkSize,
// and an empty reply yields no chunks.
QList<QByteArray> onWire(const QByteArray &reply, int linesPerPage, int chunkSize)
{
    const QByteArray prompt = pagingPrompt();
    const QByteArray erase = pagingErase();

    QList<QByteArray> chunks;
    auto write = [&](const QByteArray &bytes) {
        for (qsizetype at = 0; at < bytes.size(); at += chunkSize)
            chunks.append(bytes.mid(at, chunkSize));
    };

    QByteArray page;
    int lines = 0;
    qsizetype at = 0;
    while (at < reply.size()) {
        qsizetype end = reply.indexOf('\n', at);
        end = end < 0 ? reply.size() : end + 1;
        page += QByteArrayView(reply).sliced(at, end - at);
        at = end;
        // The check on at keeps the prompt off the final page, which is written after the loop
        // without one; every later page starts with the erase sequence.
        if (++lines == linesPerPage && at < reply.size()) {
            page += prompt;
            write(page);
            page = erase;
            lines = 0;
        }
    }
    write(page);
    return chunks;
}

QByteArray joined(const QList<QByteArray> &chunks)
{
    QByteArray out;
    for (const QByteArray &c : chunks)
        out += c;
    return out;
}

} // namespace olt::bench
