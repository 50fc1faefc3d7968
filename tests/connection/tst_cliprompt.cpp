/*
 * Tests CliPrompt, which spots device CLI prompts made of a host name, an optional bracketed view,
 * and '>' or '#'. length and split find a prompt at the start of a line; endsAtPrompt says whether
 * raw reply bytes stop at a bare prompt; echoes collects the commands typed after prompts in a
 * reply. Each group of rows sets real prompts against lines holding '>', '#', brackets or colons
 * that must not match.
 */
#include "connection/CliPrompt.h"

#include <QtTest>

using olt::connection::CliPrompt;

class TestCliPrompt : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // length is the prompt's size at the start of the line, or 0 with none. split gives the prompt
    // as that prefix and the rest as what follows, so a line without a prompt comes back whole in
    // rest. For "MA5680T#config" the prompt is 8 characters and the rest is "config".
    void shapes_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("rest");

        QTest::newRow("user view")
            << QStringLiteral("MA5680T>") << QStringLiteral("MA5680T>") << QString();
        // Text right after the '#', with no blank in between, is still the rest.
        QTest::newRow("privileged view") << QStringLiteral("MA5680T#config")
                                         << QStringLiteral("MA5680T#") << QStringLiteral("config");
        QTest::newRow("config view")
            << QStringLiteral("MA5680T(config)#display board 0")
            << QStringLiteral("MA5680T(config)#") << QStringLiteral("display board 0");
        QTest::newRow("interface view")
            << QStringLiteral("MA5680T(config-if-gpon-0/1)#ont add 1 3 sn-auth")
            << QStringLiteral("MA5680T(config-if-gpon-0/1)#")
            << QStringLiteral("ont add 1 3 sn-auth");
        QTest::newRow("chinese host name")
            << QStringLiteral("机房一号(config)#quit") << QStringLiteral("机房一号(config)#")
            << QStringLiteral("quit");
        QTest::newRow("chinese echo after the prompt")
            << QStringLiteral("MA5680T(config)#显示 单板") << QStringLiteral("MA5680T(config)#")
            << QStringLiteral("显示 单板");
        QTest::newRow("chinese data") << QStringLiteral("  在端口下，ONT总数：500") << QString()
                                      << QStringLiteral("  在端口下，ONT总数：500");
        QTest::newRow("paging line")
            << QStringLiteral("  ---- More ( Press 'Q' to break ) ----") << QString()
            << QStringLiteral("  ---- More ( Press 'Q' to break ) ----");
        QTest::newRow("chinese paging line")
            << QStringLiteral("---- 更多 ( 请输入 'Q' 退出 ) ----") << QString()
            << QStringLiteral("---- 更多 ( 请输入 'Q' 退出 ) ----");
        // This row and the next three show that a line opening with '>' or '#', or holding '>'
        // inside data, gets no prompt.
        QTest::newRow("user-name prompt")
            << QStringLiteral(">>User name:") << QString() << QStringLiteral(">>User name:");
        QTest::newRow("hash opening data")
            << QStringLiteral("# of ONTs: 3") << QString() << QStringLiteral("# of ONTs: 3");
        QTest::newRow("greater-than in data") << QStringLiteral("  rx power > -8 dBm") << QString()
                                              << QStringLiteral("  rx power > -8 dBm");
        QTest::newRow("help choices") << QStringLiteral("{ <cr>|backplane<K> }:") << QString()
                                      << QStringLiteral("{ <cr>|backplane<K> }:");
        QTest::newRow("syntax error")
            << QStringLiteral("% Unknown command, the error locates at '^'") << QString()
            << QStringLiteral("% Unknown command, the error locates at '^'");
        QTest::newRow("question") << QStringLiteral("Are you sure to quit? (y/n)[n]:") << QString()
                                  << QStringLiteral("Are you sure to quit? (y/n)[n]:");
    }

    void shapes()
    {
        QFETCH(QString, line);
        QFETCH(QString, prompt);
        QFETCH(QString, rest);
        QCOMPARE(CliPrompt::length(line), prompt.size());
        const CliPrompt::Line parts = CliPrompt::split(line);
        QCOMPARE(parts.prompt.toString(), prompt);
        QCOMPARE(parts.rest.toString(), rest);
    }

    // endsAtPrompt is true only when the text after the last line break is a prompt followed by
    // nothing but blanks. An echo after the prompt, a prompt on an earlier line, or empty input
    // gives false.
    void endsAtPrompt_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("ends");

        QTest::newRow("user view after the banner")
            << QByteArray("\r\n  Kelvar Integrated Access Software.\r\n\r\nMA5680T>") << true;
        QTest::newRow("config view, blanks after it")
            << QByteArray("\r\nMA5680T(config)#  ") << true;
        QTest::newRow("interface view") << QByteArray("\r\nMA5680T(config-if-gpon-0/1)#") << true;
        // The host name arrives as GBK bytes, so the check works on undecoded bytes.
        QTest::newRow("chinese host name, GBK")
            << QByteArray("\r\n\xbb\xfa\xb7\xbf(config)#") << true;
        QTest::newRow("prompt with an echo after it")
            << QByteArray("\r\nMA5680T(config)#display board 0") << false;
        QTest::newRow("user-name prompt") << QByteArray("\r\n>>User name:") << false;
        QTest::newRow("paging line")
            << QByteArray("\r\n  ---- More ( Press 'Q' to break ) ----") << false;
        QTest::newRow("greater-than ending data") << QByteArray("\r\n  rx power > ") << false;
        // The '>' of "<K>" at the end of a line is not taken for a prompt.
        QTest::newRow("help choices ending in a bracket")
            << QByteArray("\r\n  backplane<K>") << false;
        QTest::newRow("prompt on an earlier line")
            << QByteArray("MA5680T(config)#\r\ndisplay board 0\r\n") << false;
        QTest::newRow("nothing") << QByteArray() << false;
    }

    void endsAtPrompt()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, ends);
        QCOMPARE(CliPrompt::endsAtPrompt(text), ends);
    }

    // configView() appended to a host name ends a reply, and length covers all of it: 7 characters
    // of host name plus the size of configView().
    void configViewEndsAReply()
    {
        QVERIFY(CliPrompt::endsAtPrompt("\r\nMA5680T" + CliPrompt::configView()));
        QCOMPARE(CliPrompt::length(QString::fromLatin1("MA5680T" + CliPrompt::configView())),
                 qsizetype(7 + CliPrompt::configView().size()));
    }

    // echoes takes the text after each prompt, and the reply's first non-blank line counts as
    // typed at the prompt before it. Runs of blanks shrink to one, so "0  1 3 7" becomes "0 1 3
    // 7". Lines without a prompt, like an indented caption or an answer after a question, are
    // output, and bare prompts give no entries.
    void echoes_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("echoes");

        QTest::newRow("typed at the previous prompt")
            << QStringLiteral("display board 0\r\n  -----\r\n  0  H807GPBH  正常\r\n\r\n"
                              "MA5680T(config)#")
            << QStringList{QStringLiteral("display board 0")};
        // The caption repeats the command, but it is an indented line without a prompt and so
        // counts as output; the list holds one entry.
        QTest::newRow("command caption is output")
            << QStringLiteral("display ont version 0  1 3 7\r\n  Command:\r\n"
                              "          display ont version 0  1 3 7\r\nMA5680T(config)#")
            << QStringList{QStringLiteral("display ont version 0 1 3 7")};
        QTest::newRow("interface view script")
            << QStringLiteral("interface gpon 0/1\r\nMA5680T(config-if-gpon-0/1)#ont add 1 3 "
                              "sn-auth  \"48575443ABCDEF01\"\r\n  ONTID :3\r\n"
                              "MA5680T(config-if-gpon-0/1)#quit\r\nMA5680T(config)#")
            << QStringList{QStringLiteral("interface gpon 0/1"),
                           QStringLiteral("ont add 1 3 sn-auth \"48575443ABCDEF01\""),
                           QStringLiteral("quit")};
        QTest::newRow("leading blank lines")
            << QStringLiteral("\r\n\r\ndisplay version\r\nVERSION : X\r\nMA5680T(config)#")
            << QStringList{QStringLiteral("display version")};
        QTest::newRow("answer to a question is output")
            << QStringLiteral("quit\r\nAre you sure to log out? (y/n)[n]:y\r\n")
            << QStringList{QStringLiteral("quit")};
        QTest::newRow("bare prompts")
            << QStringLiteral("\r\nMA5680T(config)#\r\nMA5680T(config)#") << QStringList();
    }

    void echoes()
    {
        QFETCH(QString, reply);
        QFETCH(QStringList, echoes);
        QCOMPARE(CliPrompt::echoes(reply), echoes);
    }
};

QTEST_GUILESS_MAIN(TestCliPrompt)
#include "tst_cliprompt.moc"
