/*
 * Holds the layout helpers shared by the printing dialogs and two functions that run a dialog
 * modally, turning its result into an optional value.
 */
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include "print/widgets/PrintDialogs.h"

#include "print/widgets/FontDialog.h"
#include "print/widgets/SymbolDialog.h"

// Takes 15 twips to a pixel (96 dpi) and rounds to the nearest: 100 gives 107 / 15 = 7. The
// rounding holds for non-negative values only.
int ИзТвипов(int twips) { return (twips + 7) / 15; }

QPushButton* КнопкаДиалогаПечати(QWidget* parent, const QString& text, const char* name, int left, int top) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(ИзТвипов(left), ИзТвипов(top), ИзТвипов(1215), ИзТвипов(375));
    return button;
}

// Uses the dialog's present width and height, so its size must be set before the call.
void ПоЦентруЭкрана(QWidget* dialog) {
    QScreen* screen = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    dialog->move(area.center() - QPoint(dialog->width() / 2, dialog->height() / 2));
}

std::optional<QString> ПоказатьВыборШрифта(const QString& имяШрифта, QWidget* parent) {
    FontDialog dialog(имяШрифта, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.имяШрифта();
}

std::optional<QString> ПоказатьВставкуСимвола(QWidget* parent) {
    SymbolDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.выбранныйСимвол();
}
