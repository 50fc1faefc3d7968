// The source folders include each other one way only, sub-folders counted as
// folders of their own: a cycle means two folders that can no longer be
// understood, built or moved apart.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <functional>

namespace {

using Graph = QMap<QString, QSet<QString>>;

// Folder to the folders its files include, from `#include "folder/File.h"`.
Graph folderGraph(const QMap<QString, QByteArray> &files)
{
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"(.+)/[^/\"]+\""),
                                            QRegularExpression::MultilineOption);
    Graph graph;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString folder = it.key().section(QLatin1Char('/'), 0, -2);
        auto matches = include.globalMatch(QString::fromUtf8(it.value()));
        while (matches.hasNext()) {
            const QString target = matches.next().captured(1);
            if (target != folder)
                graph[folder].insert(target);
        }
    }
    return graph;
}

// One cycle as "a -> b -> a", or empty when there is none.
QString findCycle(const Graph &graph)
{
    enum State { Unseen, Open, Done };
    QMap<QString, State> state;
    QStringList path;
    std::function<QString(const QString &)> visit = [&](const QString &node) -> QString {
        state[node] = Open;
        path << node;
        QStringList next = graph.value(node).values();
        next.sort();
        for (const QString &to : next) {
            if (state.value(to) == Open)
                return (path.mid(path.indexOf(to)) << to).join(QStringLiteral(" -> "));
            if (state.value(to) == Unseen) {
                const QString found = visit(to);
                if (!found.isEmpty())
                    return found;
            }
        }
        path.removeLast();
        state[node] = Done;
        return {};
    };
    QStringList nodes = graph.keys();
    nodes.sort();
    for (const QString &node : nodes) {
        if (state.value(node) == Unseen) {
            const QString found = visit(node);
            if (!found.isEmpty())
                return found;
        }
    }
    return {};
}

QMap<QString, QByteArray> sourceTree()
{
    const QDir src(QStringLiteral(OLT_SOURCE_DIR "/src"));
    QMap<QString, QByteArray> files;
    QDirIterator it(src.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            files.insert(src.relativeFilePath(file.fileName()), file.readAll());
    }
    return files;
}

} // namespace

class TestIncludeCycles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cyclesAreFound_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QStringList>("contents");
        QTest::addColumn<QString>("cycle");
        QTest::newRow("one way") << QStringList{"a/A.h", "b/B.h"}
                                 << QStringList{"#include \"b/B.h\"", "#include <QString>"}
                                 << QString();
        QTest::newRow("two folders")
            << QStringList{"a/A.cpp", "b/B.h"}
            << QStringList{"#include \"b/B.h\"", "#pragma once\n#include \"a/A.h\""}
            << QStringLiteral("a -> b -> a");
        QTest::newRow("a folder and its sub-folder")
            << QStringList{"ui/W.cpp", "ui/pages/P.cpp"}
            << QStringList{"#include \"ui/pages/P.h\"", "#include \"ui/Widgets.h\""}
            << QStringLiteral("ui -> ui/pages -> ui");
        QTest::newRow("through a third")
            << QStringList{"a/A.cpp", "b/B.cpp", "c/C.cpp"}
            << QStringList{"#include \"b/B.h\"", "#include \"c/C.h\"", "#include \"a/A.h\""}
            << QStringLiteral("a -> b -> c -> a");
        QTest::newRow("own folder only")
            << QStringList{"a/A.cpp"} << QStringList{"#include \"a/A.h\""} << QString();
    }

    void cyclesAreFound()
    {
        QFETCH(QStringList, paths);
        QFETCH(QStringList, contents);
        QFETCH(QString, cycle);
        QMap<QString, QByteArray> files;
        for (qsizetype i = 0; i < paths.size(); ++i)
            files.insert(paths.at(i), contents.at(i).toUtf8());
        QCOMPARE(findCycle(folderGraph(files)), cycle);
    }

    void theSourceTreeHasNone()
    {
        const QMap<QString, QByteArray> files = sourceTree();
        QVERIFY2(files.size() > 100, "the source tree was not found");
        const Graph graph = folderGraph(files);
        QVERIFY(graph.value(QStringLiteral("ui/frame")).contains(QStringLiteral("ui/pages")));
        const QString cycle = findCycle(graph);
        QVERIFY2(cycle.isEmpty(), qPrintable(cycle));
    }
};

QTEST_GUILESS_MAIN(TestIncludeCycles)
#include "tst_includecycles.moc"
