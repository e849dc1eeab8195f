#include "print/widgets/PrintDialogs.h"

#include "app/Globals.h"
#include "print/widgets/FontDialog.h"
#include "print/widgets/SymbolDialog.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

int ИзТвипов(int twips) { return (twips + 7) / 15; }

void ПоЦентруЭкрана(QWidget* dialog) {
    QScreen* screen = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    dialog->move(area.center() - QPoint(dialog->width() / 2, dialog->height() / 2));
}

std::optional<QString> ПоказатьВыборШрифта(const QString& имяШрифта, QWidget* parent) {
    ДиалогПодтвержден = false;
    FontDialog dialog(имяШрифта, parent);
    dialog.exec();
    if (!ДиалогПодтвержден)
        return std::nullopt;
    return dialog.имяШрифта();
}

std::optional<QString> ПоказатьВставкуСимвола(QWidget* parent) {
    ДиалогПодтвержден = false;
    SymbolDialog dialog(parent);
    dialog.exec();
    if (!ДиалогПодтвержден)
        return std::nullopt;
    return dialog.выбранныйСимвол();
}
