/*
 * Turns rows of text into the bytes of an XLSX workbook through libxlsxwriter when the build
 * defines OLT_HAVE_XLSX; otherwise xlsxAvailable reports false and toXlsx fails with a reason. The
 * workbook is written to a file in a temporary folder, closed, and read back whole. The caller
 * gets only bytes, and the folder goes away with its contents when toXlsx returns.
 */
#include "replies/XlsxExport.h"

#include <QFile>
#include <QTemporaryDir>

#ifdef OLT_HAVE_XLSX
#include <xlsxwriter.h>
#endif

namespace olt::replies {

bool xlsxAvailable()
{
#ifdef OLT_HAVE_XLSX
    return true;
#else
    return false;
#endif
}

QByteArray toXlsx(const QList<QStringList> &rows, const QList<int> &widths, QString *reason)
{
    // Every failure path goes through here. The reason is stored only when the caller passed a
    // pointer, and the result is an empty array.
    const auto fail = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return QByteArray();
    };
#ifdef OLT_HAVE_XLSX
    // The library writes only to a named file: a private folder holds it
    // until its bytes are read back.
    QTemporaryDir dir;
    if (!dir.isValid())
        return fail(dir.errorString());
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("export.xlsx")));
    const QByteArray tmp = QFile::encodeName(dir.path());
    lxw_workbook_options options{};
    // The library's own scratch files go to the same private folder. tmp stays alive past
    // workbook_close, and the cast only fits the option's char pointer field.
    options.tmpdir = const_cast<char *>(tmp.constData());
    lxw_workbook *workbook = workbook_new_opt(path.constData(), &options);
    if (!workbook)
        return fail(QStringLiteral("无法创建XLSX文件"));
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, nullptr);
    for (qsizetype c = 0; sheet && c < widths.size(); ++c)
        worksheet_set_column_pixels(sheet, lxw_col_t(c), lxw_col_t(c), widths.at(c), nullptr);
    // A missing sheet counts as a failed allocation. That stops both writing loops, and it is
    // reported after the close.
    lxw_error error = sheet ? LXW_NO_ERROR : LXW_ERROR_MEMORY_MALLOC_FAILED;
    for (qsizetype r = 0; error == LXW_NO_ERROR && r < rows.size(); ++r) {
        const QStringList &row = rows.at(r);
        for (qsizetype c = 0; error == LXW_NO_ERROR && c < row.size(); ++c) {
            // Empty cells are skipped, so no cell is written for them at all.
            if (row.at(c).isEmpty())
                continue;
            error = worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c),
                                           row.at(c).toUtf8().constData(), nullptr);
        }
    }
    // Closing always runs, because it writes the file and frees the workbook. An error from
    // writing wins over one from closing.
    const lxw_error closed = workbook_close(workbook);
    if (error == LXW_NO_ERROR)
        error = closed;
    if (error != LXW_NO_ERROR)
        return fail(QString::fromUtf8(lxw_strerror(error)));
    QFile file(dir.filePath(QStringLiteral("export.xlsx")));
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    return file.readAll();
#else
    Q_UNUSED(rows);
    Q_UNUSED(widths);
    return fail(QStringLiteral("此版本不支持XLSX导出"));
#endif
}

} // namespace olt::replies
