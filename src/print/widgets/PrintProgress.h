#pragma once

#include <QString>

#include <memory>

#include "print/PlanPrinting.h"

class QProgressDialog;
class QWidget;

// ХодПечати: the print's progress window while a drawing's picture is made off the window's thread:
// what is drawn, a running bar and «Отмена», which cancels the print (nothing written, converted or
// opened). It keeps the user's input from the plan while it shows, and goes once the documents
// are made, before LibreOffice's runs show their own wait in the status bar.
class ХодПечати final : public ОжиданиеПечати {
public:
    explicit ХодПечати(QWidget* parent);
    ~ХодПечати() override;
    bool ждать(const QFuture<void>& работа, const QString& что) override;
    void конец() override;

private:
    QWidget* m_parent;
    std::unique_ptr<QProgressDialog> m_окно;
};
