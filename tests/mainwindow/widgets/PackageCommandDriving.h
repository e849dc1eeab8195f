#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include "editor/widgets/CommandBar.h"
#include "export/widgets/ProblemListDialog.h"
#include "mainwindow/widgets/MainWindow.h"
#include "support/DialogDriver.h"
#include "support/ModalWindows.h"

// Runs the command of a menu item of the main window as the user's click does, answering every
// message box by the first of `answers` it has a button of, else by its first button, and the
// export's problem window by «Да» when `answers` holds it, else «Нет», and a password's window by
// «Отмена»; the texts of the boxes ("problems" for the problem window, the password's label), in
// order. With `shot` each box is saved as a picture. With
// `несмотряНаСхему` the question about a document the schema finds faults in (a hand-written
// fragment of a document) is answered «Да» and left out of the texts.
inline QStringList выполнитьКоманду(MainWindow& window, const char* key, const QString& shot = {},
                                    const QStringList& answers = {}, bool несмотряНаСхему = false) {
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
            texts << box->text();
            if (!shot.isEmpty()) {
                modal::screenshot(shot + (texts.size() > 1 ? QString::number(texts.size()) : QString()), box);
                if (const QString folder = qEnvironmentVariable("TESSERA_SCREENSHOTS"); !folder.isEmpty())
                    box->grab().save(folder + "/" + shot + QString::number(texts.size()) + ".png");
            }
            QAbstractButton* answer = box->buttons().first();
            for (const QString& caption : answers)
                if (QAbstractButton* b = modal::button(box, caption)) {
                    answer = b;
                    break;
                }
            modal::click(answer);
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
