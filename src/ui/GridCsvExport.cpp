/*
 * Writes one of the main window's grids to a CSV file the operator picks. exportGridCsv holds the
 * window's events while the picker runs, then writes the grid's toCsv output in the chosen
 * encoding through QSaveFile, and reports the outcome through the window's questions. The picker
 * is a replaceable function-local static that defaults to the save dialog.
 */
#include "ui/GridCsvExport.h"

#include "base/Questions.h"
#include "replies/GridModel.h"

#include <QFileDialog>
#include <QSaveFile>

namespace olt::ui {

namespace {

const QString kGbkFilter = QStringLiteral("CSV 文件，GBK (*.csv)");
const QString kUtf8Filter = QStringLiteral("CSV 文件，UTF-8 (*.csv)");

std::optional<CsvTarget> fileDialog(QWidget *parent, const QString &suggestedName)
{
    // The GBK entry is preselected. Only choosing the UTF-8 entry yields Utf8Bom; any other
    // selected filter means GBK.
    QString filter = kGbkFilter;
    const QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("导出CSV"), suggestedName,
                                                      kGbkFilter + QStringLiteral(";;") + kUtf8Filter, &filter);
    if (path.isEmpty())
        return std::nullopt;
    return CsvTarget{path, filter == kUtf8Filter ? replies::CsvEncoding::Utf8Bom : replies::CsvEncoding::Gbk};
}

CsvTargetPicker &picker()
{
    static CsvTargetPicker current = fileDialog;
    return current;
}

QString suggestedName(MainWindow::Grid which)
{
    switch (which) {
    case MainWindow::Grid::OntList: return QStringLiteral("ONT列表.csv");
    case MainWindow::Grid::AutoFound: return QStringLiteral("ONT自动发现.csv");
    case MainWindow::Grid::OntVersion: return QStringLiteral("ONT版本.csv");
    }
    // Reached only for a Grid value outside the three cases above.
    return QStringLiteral("导出.csv");
}

} // namespace

void setCsvTargetPicker(CsvTargetPicker replacement)
{
    // An empty std::function restores the file dialog rather than leaving a picker that cannot be
    // called.
    picker() = replacement ? std::move(replacement) : CsvTargetPicker(fileDialog);
}


bool exportGridCsv(MainWindow &window, MainWindow::Grid which)
{
    std::optional<CsvTarget> target;
    {
        // The file dialog is modal: events wait behind it as behind a message box.
        const base::EventHold::Guard hold(window.questions().eventHold());
        target = picker()(&window, suggestedName(which));
    }
    // An empty path from a replacement picker counts as Cancel, the same as no answer at all.
    if (!target || target->path.isEmpty())
        return false;
    // A failed write leaves any earlier file as it was.
    QSaveFile file(target->path);
    if (!file.open(QIODevice::WriteOnly) || file.write(window.grid(which).toCsv(target->encoding)) < 0
        || !file.commit()) {
        window.questions().error(QStringLiteral("导出失败：") + file.errorString());
        return false;
    }
    window.questions().information(QStringLiteral("已导出 %1 行到 %2").arg(window.grid(which).rowCount()).arg(target->path));
    return true;
}

} // namespace olt::ui
