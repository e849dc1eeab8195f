#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QFileInfo>
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "editor/widgets/CommandBar.h"
#include "export/widgets/ProblemListDialog.h"
#include "mainwindow/widgets/MainWindow.h"
#include "platform/ZipArchive.h"
#include "support/DialogDriver.h"
#include "support/EngineerSigning.h"
#include "support/GostKeys.h"
#include "support/ModalWindows.h"

// The success box of an archive made with a document the schema finds faults in, which must say
// so, as the box of a valid document reads: its head plain, and the lines of the remarks gone.
// Any other text as it is.
inline QString безЗамечанийКДокументу(const QString& text) {
    const QString rejected = QStringLiteral("Такой архив не будет принят: исправьте межевой план, выгрузите его в XML "
                                            "заново и снова создайте архив.");
    if (text.startsWith(QStringLiteral("ZIP-архив сформирован с документом, который не совпадает с планом: "))) {
        // A document that does not match the plan keeps its head; its reminder is the one of a
        // valid document.
        QStringList lines = text.split(QStringLiteral("\r\n"));
        const qsizetype remarks = lines.indexOf(QRegularExpression(QStringLiteral(".*\" не соответствует схеме \\(замечаний: .*")));
        EXPECT_GE(remarks, 1) << text.toStdString();
        if (remarks >= 1)
            lines.removeAt(remarks);
        const qsizetype last = lines.indexOf(rejected);
        EXPECT_GE(last, 1) << text.toStdString();
        if (last >= 1)
            lines[last] = QStringLiteral("Такой архив не описывает план: выгрузите межевой план в XML заново, подпишите и "
                                         "снова создайте архив.");
        return lines.join(QStringLiteral("\r\n"));
    }
    const QString head = QStringLiteral("ZIP-архив сформирован с замечаниями к электронному документу: ");
    if (!text.startsWith(head)) {
        EXPECT_FALSE(text.startsWith(QStringLiteral("ZIP-архив сформирован"))) << "the plain success box: " << text.toStdString();
        return text;
    }
    QStringList lines = text.split(QStringLiteral("\r\n"));
    const qsizetype last = lines.indexOf(rejected);
    EXPECT_GE(last, 2) << text.toStdString();
    EXPECT_TRUE(lines.value(1).contains(QStringLiteral("\" не соответствует схеме (замечаний: "))) << text.toStdString();
    lines.remove(1, last);
    lines[0] = QStringLiteral("ZIP-архив сформирован: ") + lines[0].mid(head.size());
    return lines.join(QStringLiteral("\r\n"));
}

// The button of `box` that answers it: the first of `answers` it has, else its first button.
inline QAbstractButton* кнопкаОтвета(QMessageBox* box, const QStringList& answers) {
    for (const QString& caption : answers)
        if (QAbstractButton* b = modal::button(box, caption))
            return b;
    return box->buttons().first();
}

// Runs the command of a menu item of the main window as the user's click does, answering every
// message box by the first of `answers` it has a button of, else by its first button, and the
// export's problem window by «Да» when `answers` holds it, else «Нет», and a password's window by
// «Отмена»; the texts of the boxes ("problems" for the problem window, the password's label), in
// order. With `shot` each box is saved as a picture. With
// `несмотряНаСхему` the question about a document the schema finds faults in (a hand-written
// fragment of a document) is answered «Да» and left out of the texts, and the archive's success
// box after it is read as a valid document's (безЗамечанийКДокументу). `icons`, when given, gets
// the icon of each message box whose text is returned, in the same order.
inline QStringList выполнитьКоманду(MainWindow& window, const char* key, const QString& shot = {},
                                    const QStringList& answers = {}, bool несмотряНаСхему = false,
                                    QList<QMessageBox::Icon>* icons = nullptr) {
    QStringList texts;
    bool answered = false;
    modal::Driver watch([&](QWidget* up) {
        if (auto* box = qobject_cast<QMessageBox*>(up);
            box && несмотряНаСхему && box->text().contains(QStringLiteral("\" не соответствует схеме: замечаний"))) {
            answered = true;
            modal::click(modal::button(box, QStringLiteral("Да")));
            return false;
        }
        if (auto* input = qobject_cast<QInputDialog*>(up)) {
            // A password asked: its label recorded, the window closed by «Отмена».
            texts << input->labelText();
            modal::click(modal::button(input, QStringLiteral("Отмена")));
            return false;
        }
        if (auto* problems = qobject_cast<ProblemListDialog*>(up)) {
            texts << QStringLiteral("problems");
            modal::click(answers.contains(QStringLiteral("Да")) ? problems->yesButton() : problems->noButton());
            return false;
        }
        if (auto* box = qobject_cast<QMessageBox*>(up)) {
            texts << (answered ? безЗамечанийКДокументу(box->text()) : box->text());
            if (icons)
                *icons << box->icon();
            if (!shot.isEmpty()) {
                modal::screenshot(shot + (texts.size() > 1 ? QString::number(texts.size()) : QString()), box);
                if (const QString folder = qEnvironmentVariable("TESSERA_SCREENSHOTS"); !folder.isEmpty())
                    box->grab().save(folder + "/" + shot + QString::number(texts.size()) + ".png");
            }
            modal::click(кнопкаОтвета(box, answers));
        }
        return false;
    });
    QAction* item = window.commandTable().item(QString::fromLatin1(key));
    EXPECT_NE(item, nullptr) << key;
    if (item)
        item->trigger();
    modal::waitFor([&] { return (answered || !texts.isEmpty()) && !QApplication::activeModalWidget(); });
    return texts;
}

// The archive read back: its entries, and each signature in it verified by openssl (cms -verify)
// against the entry it stands beside, both unpacked into the test's key folder.
inline QStringList записиАрхиваСПодписями(const QString& archive, ПодписьИнженераТеста& signing) {
    const auto zip = ZipArchive::open(archive);
    EXPECT_TRUE(zip) << archive.toStdString();
    if (!zip)
        return {};
    const QStringList entries = zip->entries();
    for (const QString& entry : entries) {
        if (!entry.endsWith(QStringLiteral(".sig")))
            continue;
        const QString file = entry.chopped(4);
        EXPECT_TRUE(entries.contains(file)) << entry.toStdString();
        const QString unpacked = signing.keys.путь(QStringLiteral("unpacked-") + QFileInfo(file).fileName());
        ГОСТКлючиТеста::write(unpacked, zip->read(file, 1 << 24).value_or(QByteArray()));
        ГОСТКлючиТеста::write(unpacked + QStringLiteral(".sig"), zip->read(entry, 1 << 24).value_or(QByteArray()));
        EXPECT_TRUE(signing.подписьВерна(unpacked, unpacked + QStringLiteral(".sig"))) << entry.toStdString();
    }
    return entries;
}
