#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

namespace olt::connection {

// What the OLT's command-line prompt looks like, for the login, the reply
// pipeline and the verdicts alike: a host name, an optional view in
// brackets, then "#" or ">" ("MA5680T>", "MA5680T(config-if-gpon-0/1)#").
class CliPrompt
{
public:
    // The configuration view's prompt: the console's scripts start and end
    // there, so a reply is whole when it comes.
    static const QByteArray &configView();

    // The prompt at the start of the text: its length, or 0.
    static qsizetype length(QStringView text);

    // Whether the text's last line is a prompt alone, blanks after it aside.
    static bool endsAtPrompt(QByteArrayView text);

    // One reply line: the prompt it starts with (empty if none) and the rest,
    // which after a prompt is the echo of a command typed there.
    struct Line
    {
        QStringView prompt;
        QStringView rest;
    };
    static Line split(QStringView line);

    // The commands a reply echoes, blanks collapsed, in their order: its
    // first line (typed at the previous reply's prompt) and the rest of each
    // line after a prompt. Lines of output that repeat a command are not
    // echoes.
    static QStringList echoes(QStringView reply);
};

} // namespace olt::connection
