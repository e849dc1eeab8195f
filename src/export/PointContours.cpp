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

КонтурыТаблицы libraryContours(TextGrid& grid, int& x, int& y, int error, const QString& designation, bool pieces) {
    NoQuestions no;
    ПараметрыКонтуров parameters;
    parameters.ОбозначениеПоУмолчанию = designation;
    parameters.КольцаИзЧастей = pieces;
    return КонтурыИзТаблицы(&grid, x, y, error, parameters, no);
}

std::vector<КонтурТочек> outerFirst(const КонтурыТаблицы& read) {
    // Each outer boundary followed by its holes, whatever the table's order: a hole listed before
    // its outer boundary is written after it (the schemas take a contour's first ring for its
    // outer boundary).
    std::vector<КонтурТочек> contours;
    const auto add = [&contours](const КонтурТаблицы& k) {
        contours.push_back({k.Обозначение, k.ПерваяСтрока, k.ПоследняяСтрока, k.Внешний != 0, k.Площадь});
    };
    for (size_t e = 0; e < read.size(); ++e) {
        const КонтурТаблицы& k = read[e];
        if (k.Внешний == 0 && k.Охватывающий >= 0)
            continue;
        add(k);
        if (k.Внешний == 0)
            continue;
        for (const КонтурТаблицы& hole : read)
            if (hole.Внешний == 0 && hole.Охватывающий == static_cast<int>(e))
                add(hole);
    }
    return contours;
}

}  // namespace

std::vector<КонтурТочек> КонтурыТаблицыТочек(const TextGrid& grid, int колонкаX, int колонкаY, int колонкаПогрешности,
                                             const QString& обозначение, TextGrid& tidied, bool кольцаИзЧастей) {
    int x = колонкаX, y = колонкаY;
    return outerFirst(КонтурыКопииТаблицы(grid, x, y, колонкаПогрешности, обозначение, tidied, кольцаИзЧастей));
}

КонтурыТаблицы КонтурыКопииТаблицы(const TextGrid& grid, int& колонкаX, int& колонкаY, int колонкаПогрешности,
                                   const QString& обозначение, TextGrid& tidied, bool кольцаИзЧастей) {
    tidied = grid;
    tidied.setChangeHandler({});  // the copy is no part of the plan
    return libraryContours(tidied, колонкаX, колонкаY, колонкаПогрешности, обозначение, кольцаИзЧастей);
}
