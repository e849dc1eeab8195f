#pragma once

#include <QString>

#include <optional>

#include "platform/Service.h"

class QWidget;

// The symbol dialog frmSim and the font dialog frmFont belong to printing; the sub-document
// editor asks them through this interface. Until printing installs its dialogs, the commands
// that need them say in one line that they are not available yet.
class ДиалогиПечати {
public:
    virtual ~ДиалогиПечати() = default;
    // frmSim: the chosen symbol (ВыбранныйСимвол: a tag such as "<sqrt>" or a character);
    // nothing when cancelled.
    virtual std::optional<QString> выбратьСимвол(QWidget* parent) = 0;
    // frmFont, starting on `имяШрифта` ("Times New Roman" when empty): the chosen font
    // (ИмяШрифта); nothing when cancelled.
    virtual std::optional<QString> выбратьШрифт(const QString& имяШрифта, QWidget* parent) = 0;
};

// The printing subsystem's own dialogs, which the program installs.
class ДиалогиПечатиПрограммы final : public ДиалогиПечати {
public:
    std::optional<QString> выбратьСимвол(QWidget* parent) override;
    std::optional<QString> выбратьШрифт(const QString& имяШрифта, QWidget* parent) override;
};

// The dialogs installed (not owned); nullptr while there are none.
inline ДиалогиПечати* диалогиПечати() { return Service<ДиалогиПечати>::installed(); }
