#include "ui/ExportFolder.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using olt::ui::ExportFolder;

class TestExportFolder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void cleanup() { ExportFolder::forget(); }

    // The first dialog of a session opens in the documents folder, not in
    // whatever folder the program was started from.
    void startsInTheDocumentsFolder()
    {
        QTemporaryDir elsewhere;
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(elsewhere.path()));
        const QString start = ExportFolder::startPath(QStringLiteral("ONT列表.xlsx"));
        QVERIFY(QDir::setCurrent(before));
        const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QVERIFY(!documents.isEmpty());
        QCOMPARE(start, QDir(documents).filePath(QStringLiteral("ONT列表.xlsx")));
        QVERIFY(!start.startsWith(elsewhere.path()));
    }

    // The next one opens where the operator saved last, whatever the file kind.
    void startsWhereTheLastFileWent()
    {
        QTemporaryDir dir;
        const QString chosen = QDir(dir.path()).filePath(QStringLiteral("导出/onts.csv"));
        ExportFolder::remember(chosen);
        QCOMPARE(ExportFolder::startPath(QStringLiteral("ONT版本.xlsx")),
                 QDir(dir.path()).filePath(QStringLiteral("导出/ONT版本.xlsx")));
        ExportFolder::remember(QString());
        QCOMPARE(ExportFolder::startPath(QStringLiteral("a.csv")),
                 QDir(dir.path()).filePath(QStringLiteral("导出/a.csv")));
    }
};

QTEST_MAIN(TestExportFolder)
#include "tst_exportfolder.moc"
