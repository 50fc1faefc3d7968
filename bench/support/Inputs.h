#pragma once

#include <QByteArray>
#include <QList>

namespace olt::bench {

// Replies as the OLT prints them in its Chinese mode (GBK, CR LF), generated
// the same way every run. Each starts with the echoed command and ends with
// the "(config)#" prompt, so it is one whole reply of the reply buffer.

// "display ont info 0 all": one table per port of 128 ONTs, F/S/P printed
// as "  0/ 1/0", every row registered ("激活").
QByteArray ontListReply(int rows);
// "display ont autofind all": `blocks` blocks between dashed lines.
QByteArray autoFoundReply(int blocks);
// "display current-configuration simple" of at least `bytes` bytes.
QByteArray configurationReply(qsizetype bytes);
// A backup file with `onts` "ont add" lines in [gpon], 128 per port.
QByteArray backupFile(int onts);

// The 39-byte paging prompt, and the erase sequence the next write starts
// with: ESC[39D, 39 blanks, ESC[39D.
QByteArray pagingPrompt();
QByteArray pagingErase();

// The reply as the socket delivers it: pages of `linesPerPage` lines, each
// page but the last ending in the paging prompt; the OLT waits there, and the
// next write starts with the erase sequence (ESC[39D, 39 blanks, ESC[39D) and
// the next page's text. Each write arrives in chunks of at most `chunkSize`.
QList<QByteArray> onWire(const QByteArray &reply, int linesPerPage = 60, int chunkSize = 1024);
QByteArray joined(const QList<QByteArray> &chunks);

} // namespace olt::bench
