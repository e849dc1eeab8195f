#include "export/PointContours.h"

#include "geometry/TableContours.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"

namespace {

// The export asks nothing: a question about the contours' numbering gets No.
class NoQuestions final : public Prompter {
public:
    Answer message(const QString&, MessageButtons buttons, MessageIcon, const QString&,
                   std::optional<Answer>) override {
        return buttons == MessageButtons::Ok ? Answer::Ok : buttons == MessageButtons::OkCancel ? Answer::Cancel
                                                                                                : Answer::No;
    }
    int choose(const QString&, const QList<NamedButton>&, int, int escapeButton, MessageIcon, const QString&) override {
        return escapeButton;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
};

std::vector<КонтурТочек> libraryReading(TextGrid& grid, int x, int y, int error, const QString& designation) {
    NoQuestions no;
    ПараметрыКонтуров parameters;
    parameters.ОбозначениеПоУмолчанию = designation;
    int columnX = x, columnY = y;
    std::vector<КонтурТочек> contours;
    for (const КонтурТаблицы& k : КонтурыИзТаблицы(&grid, columnX, columnY, error, parameters, no))
        contours.push_back({k.Обозначение, k.ПерваяСтрока, k.ПоследняяСтрока, k.Внешний != 0, k.Площадь});
    return contours;
}

}  // namespace

std::vector<КонтурТочек> КонтурыТаблицыТочек(const TextGrid& grid, int колонкаX, int колонкаY, int колонкаПогрешности,
                                             const QString& обозначение, TextGrid& tidied) {
    tidied = grid;
    tidied.setChangeHandler({});  // the copy is no part of the plan
    return libraryReading(tidied, колонкаX, колонкаY, колонкаПогрешности, обозначение);
}
