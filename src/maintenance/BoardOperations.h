#pragma once

#include "base/OpContext.h"

#include <QString>

namespace olt::maintenance {

enum class BoardOperation { Confirm, Delete, Reset, PowerOff, PowerOn };

QString boardQuestion(BoardOperation operation);
// board is the operation's own "业务板：" field text, used verbatim.
QString boardScript(BoardOperation operation, const QString &board);
QString boardLogText(BoardOperation operation, const QString &board);

// Question, send, log line; no closing message.
bool runBoardOperation(base::OpContext &ctx, BoardOperation operation, const QString &board);

// "确认所有板卡(&A)": no question, no log, no message.
QString confirmAllBoardsScript();
bool confirmAllBoards(base::OpContext &ctx);

// ONT auto-discovery on ports 0..15 of one board.
QString autoDiscoveryScript(const QString &pon, const QString &board);
QString autoDiscoveryLogText(const QString &board);
bool enableAutoDiscovery(base::OpContext &ctx, const QString &board);

} // namespace olt::maintenance
