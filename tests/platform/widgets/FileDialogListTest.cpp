#include <QAbstractItemModel>
#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QScreen>
#include <QLocale>
#include <QTemporaryDir>
#include <QTime>
#include <QTreeView>

#include <gtest/gtest.h>

#include "platform/widgets/DialogFileChooser.h"
#include "platform/widgets/QtTranslations.h"
#include "support/DialogDriver.h"
#include "support/ModalWindows.h"

namespace {

// Whatever the system's locale ("C" on many installations), the list of the chooser's file
// dialog gives a file's time, size and kind in Russian, not «15 Dec 2025», «2.93 KiB» or
// «plain text document», and each of its columns holds its text whole.
TEST(FileDialogList, TheListIsRussianWhateverTheSystemLocale) {
    ASSERT_TRUE(УстановитьПереводыQt(*QCoreApplication::instance()));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Межевой план.vmr"));
    const QDateTime changed(QDate(2025, 12, 15), QTime(10, 30));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(3000, 'x'));
        ASSERT_TRUE(file.flush());
        ASSERT_TRUE(file.setFileTime(changed, QFileDevice::FileModificationTime));
    }
    // Sizes under a kilobyte in bytes, the word agreeing with the number.
    const QList<std::pair<int, QString>> small{
        {355, QStringLiteral("355 байт")}, {22, QStringLiteral("22 байта")}, {1, QStringLiteral("1 байт")},
        {12, QStringLiteral("12 байт")}, {1023, QStringLiteral("1023 байта")}};
    for (const auto& [bytes, text] : small) {
        QFile file(folder.filePath(QString::number(bytes) + QStringLiteral(".vmr")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(bytes, 'x'));
    }
    QStringList smallShown;
    QString time;
    QString size;
    QString kind;
    QList<int> cut;
    bool seen = false;
    modal::Driver driver;
    driver.on<QFileDialog>([&](QFileDialog& window) {
        QFileDialog* dialog = &window;
        seen = true;
        // The detailed list, where the columns of size and time are.
        auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        if (list) {
            QAbstractItemModel* model = list->model();
            QModelIndex row;
            modal::waitFor([&] {
                for (int i = 0; i < model->rowCount(list->rootIndex()); ++i)
                    if (model->index(i, 0, list->rootIndex()).data().toString() == u"Межевой план.vmr")
                        row = model->index(i, 0, list->rootIndex());
                return row.isValid();
            });
            size = row.siblingAtColumn(1).data().toString();
            for (const auto& [bytes, text] : small)
                for (int i = 0; i < model->rowCount(list->rootIndex()); ++i)
                    if (model->index(i, 0, list->rootIndex()).data().toString() == QString::number(bytes) + ".vmr")
                        smallShown << model->index(i, 1, list->rootIndex()).data().toString();
            kind = row.siblingAtColumn(2).data().toString();
            time = row.siblingAtColumn(3).data().toString();
            // Each column holds its text whole.
            for (const int column : {1, 2, 3})
                if (list->header()->sectionSize(column) < list->fontMetrics().horizontalAdvance(row.siblingAtColumn(column).data().toString()))
                    cut << column;
        }
        modal::screenshot(QStringLiteral("file-dialog-list"), dialog);
        dialog->reject();
        return true;
    });
    EXPECT_FALSE(DialogFileChooser().openFile(QStringLiteral("Открыть межевой план"), folder.path(),
                                              QStringLiteral("Межевой план (*.vmr)")));
    ASSERT_TRUE(seen);
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    EXPECT_EQ(time, russian.toString(changed, QLocale::ShortFormat));
    EXPECT_EQ(size, russian.formattedDataSize(3000, 2, QLocale::DataSizeTraditionalFormat));
    EXPECT_EQ(kind, "Файл VMR");
    QStringList smallExpected;
    for (const auto& [bytes, text] : small)
        smallExpected << text;
    EXPECT_EQ(smallShown, smallExpected);
    EXPECT_TRUE(cut.isEmpty()) << "columns cut: " << cut.size();
    for (const char* english : {"Dec", "KiB", "bytes"}) {
        EXPECT_FALSE(time.contains(QLatin1String(english))) << time.toStdString();
        EXPECT_FALSE(size.contains(QLatin1String(english))) << size.toStdString();
    }
}

// A long file name is shown whole when the opened dialog (within the screen) has room for it:
// the columns of size, kind and time keep the width of their texts, the name takes the rest.
TEST(FileDialogList, ALongNameIsShownWholeWhereTheOtherColumnsLeaveRoom) {
    ASSERT_TRUE(УстановитьПереводыQt(*QCoreApplication::instance()));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString name = QStringLiteral("Межевой план раздела 50:20:0010101:77.vmr");
    for (const QString& file : {name, QStringLiteral("1.vmr")}) {
        QFile f(folder.filePath(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    int nameColumn = 0, needed = 0, shown = 0;
    QRect dialogFrame, screen;
    bool seen = false;
    modal::Driver driver;
    driver.on<QFileDialog>([&](QFileDialog& dialog) {
        seen = true;
        auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        if (list) {
            QAbstractItemModel* model = list->model();
            QModelIndex row;
            modal::waitFor([&] {
                for (int i = 0; i < model->rowCount(list->rootIndex()); ++i)
                    if (model->index(i, 0, list->rootIndex()).data().toString() == name)
                        row = model->index(i, 0, list->rootIndex());
                return row.isValid();
            });
            QApplication::processEvents();
            nameColumn = list->header()->sectionSize(0);
            shown = list->visualRect(row).width();
            // The name, its icon and the margins of the cell, as the list's delegate draws them.
            needed = list->sizeHintForIndex(row).width();
        }
        dialogFrame = dialog.frameGeometry();
        if (dialog.screen())
            screen = dialog.screen()->availableGeometry();
        modal::screenshot(QStringLiteral("file-dialog-long-name"), &dialog);
        dialog.reject();
        return true;
    });
    EXPECT_FALSE(DialogFileChooser().openFile(QStringLiteral("Открыть межевой план"), folder.path(),
                                              QStringLiteral("Межевой план (*.vmr)")));
    ASSERT_TRUE(seen);
    ASSERT_GT(needed, 0);
    EXPECT_GE(shown, needed) << "name column " << nameColumn;
    EXPECT_LE(dialogFrame.width(), screen.width());
}

}  // namespace
