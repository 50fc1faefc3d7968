// Qt's own texts (standard buttons, file dialogs) speak Chinese in this
// window, from the program's folder when it ships them, else from Qt's.
#include "ui/frame/QtTranslation.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace olt;

class TestQtTranslation : public QObject
{
    Q_OBJECT

private:
    static QString buttonText(QDialogButtonBox::StandardButton which)
    {
        QDialogButtonBox box(which);
        return box.button(which)->text();
    }

private Q_SLOTS:
    void standardButtonsSpeakChinese_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("chinese");
        QTest::newRow("yes") << int(QDialogButtonBox::Yes) << "&Yes" << QStringLiteral("是");
        QTest::newRow("no") << int(QDialogButtonBox::No) << "&No" << QStringLiteral("否");
        QTest::newRow("ok") << int(QDialogButtonBox::Ok) << "OK" << QStringLiteral("确定");
        QTest::newRow("cancel") << int(QDialogButtonBox::Cancel) << "Cancel"
                                << QStringLiteral("取消");
        QTest::newRow("close") << int(QDialogButtonBox::Close) << "Close" << QStringLiteral("关闭");
        QTest::newRow("save") << int(QDialogButtonBox::Save) << "Save" << QStringLiteral("保存");
    }
    void standardButtonsSpeakChinese()
    {
        QFETCH(int, button);
        QFETCH(QString, english);
        QFETCH(QString, chinese);
        const auto which = static_cast<QDialogButtonBox::StandardButton>(button);
        // Before: Qt's English (the test's premise).
        QCOMPARE(buttonText(which), english);

        QTemporaryDir programDir; // ships nothing: Qt's own folder is used
        QVERIFY(ui::installQtTranslation(*qApp, programDir.path()));
        const QString text = buttonText(which);
        const auto installed = qApp->findChildren<QTranslator *>();
        for (QTranslator *t : installed) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
        QVERIFY2(text.startsWith(chinese), qPrintable(text));
    }

    // A Windows bundle carries the file in translations/ beside the program.
    void theProgramsOwnCopyComesFirst()
    {
        QTemporaryDir programDir;
        QVERIFY(QDir(programDir.path()).mkpath(QStringLiteral("translations")));
        // A file Qt cannot load in the program's folder: found first, refused,
        // then Qt's own is taken.
        QFile broken(programDir.filePath(QStringLiteral("translations/qtbase_zh_CN.qm")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a translation");
        broken.close();
        QVERIFY(ui::installQtTranslation(*qApp, programDir.path()));
        QVERIFY(buttonText(QDialogButtonBox::Cancel).startsWith(QStringLiteral("取消")));
        const auto installed = qApp->findChildren<QTranslator *>();
        QCOMPARE(installed.size(), 1);
        QCOMPARE(installed.first()->filePath(),
                 QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath))
                     .filePath(QStringLiteral("qtbase_zh_CN.qm")));
        for (QTranslator *t : installed) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }

        // The program's own good copy is the one taken.
        QVERIFY(QFile::remove(broken.fileName()));
        QVERIFY(QFile::copy(QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath))
                                .filePath(QStringLiteral("qtbase_zh_CN.qm")),
                            broken.fileName()));
        QVERIFY(ui::installQtTranslation(*qApp, programDir.path()));
        const auto own = qApp->findChildren<QTranslator *>();
        QCOMPARE(own.size(), 1);
        QCOMPARE(own.first()->filePath(), broken.fileName());
        QCoreApplication::removeTranslator(own.first());
        delete own.first();
    }
};

QTEST_MAIN(TestQtTranslation)
#include "tst_qttranslation.moc"
