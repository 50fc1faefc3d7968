#pragma once

#include "sim/CommandContext.h"

#include <QList>

#include <initializer_list>

namespace olt::sim {

// A command's handler; false means "not this command" and the table goes on.
using CommandHandler = bool (*)(CommandContext &c);

using Modes = quint32;
constexpr Modes modes(std::initializer_list<Mode> list)
{
    Modes bits = 0;
    for (Mode m : list)
        bits |= Modes(1) << int(m);
    return bits;
}

// One row of the CLI: the views it applies in, the words the line starts
// with ("a|b" takes either, compared without case) and its handler.
struct CommandRow
{
    Modes modes;
    const char *path;
    CommandHandler handler;
};

// Every command the simulated device knows, in the order they are tried.
const QList<CommandRow> &commandTable();
// Runs the line of the context through the table; a line no row takes is an
// unknown command.
void runCommandLine(CommandContext &c);

} // namespace olt::sim
