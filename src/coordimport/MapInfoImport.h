#pragma once

#include <QString>

#include <array>
#include <optional>

#include "coordimport/CoordinateImportRun.h"
#include "coordimport/MapBasicSession.h"

class СредаПлана;
class ТаблицыПлана;

// ИмпортИзMapInfo, the command "Импорт координат из MapInfo": the objects selected in a running
// MapInfo (region and polyline nodes, line ends, rectangle corners, ellipse centres, point
// objects with their names from a column) into the point table under the engineer's cursor,
// over a MapBasic session. One object is one run: the target, the question, "Параметры
// вставки", the extent of the selection (the range widened while objects reach its edge, at most
// НаибольшееРасширение times), "Параметры импорта из MapInfo" with the selection's columns, the
// shapes, the point objects, and the common end. A MapBasic call of the scan or the passes that
// fails ends the run with "Произошла ошибка импорта."; nothing is written then.
class ИмпортИзMapInfo {
public:
    static constexpr int НаибольшееРасширение = 100;
    static inline const QString Вопрос = QStringLiteral(
        "Импортировать объект из MapInfo? (Сначала откройте MapInfo, выделите нужную область и нажмите кнопку Да в "
        "этом окне)");
    static inline const QString НеОткрыта = QStringLiteral(
        "Программа MapInfo не открыта. Откройте программу, выделите нужную область и повторите попытку.");
    static inline const QString ОшибкаИмпорта = QStringLiteral("Произошла ошибка импорта.");
    static inline const QString НеВыделен = QStringLiteral("Объект в MapInfo не выделен!");

    // The MapBasic texts.
    static inline const QString E1 = QStringLiteral("SelectionInfo(3)");
    static inline const QString E2 = QStringLiteral("MapperInfo(FrontWindow(), 17)");
    static QString D3(const QString& clause, const QString& x1, const QString& y1, const QString& x2,
                      const QString& y2);
    static inline const QString D4 = QStringLiteral("Fetch First From Selection");
    static inline const QString D5 = QStringLiteral("Fetch Next From Selection");
    static inline const QString E6 = QStringLiteral("ObjectInfo(Selection.Obj,1)");
    static QString E7(int attribute);
    static inline const QString E8 = QStringLiteral("ObjectInfo(Selection.Obj,21)");
    static QString E9(int section);
    static QString E10Y(int section, int node);
    static QString E10X(int section, int node);
    static inline const QString E11 = QStringLiteral("LayerInfo(FrontWindow(),1,15)");
    static inline const QString E12 = QStringLiteral("NumCols(\"Selection\")");
    static QString E13(int column);
    static QString E14(const QString& column);
    // A column name may stand after "Selection." only when it is a plain identifier.
    static bool ПростоеИмя(const QString& column);

    // `окно` gives the run's dialogs; `параметры` and `стили` are kept from run to run by the
    // caller (ПрогонИмпортаТочек).
    ИмпортИзMapInfo(СредаПлана& среда, const ТаблицыПлана& таблицы, ПараметрыВставки& параметры,
                    СтилиТочекПоУмолчанию& стили, ОкноИмпортаТочек& окно, СеансMapBasic& сеанс);

    // The whole command from the place the engineer stands; true when points were written.
    bool Выполнить(const МестоИмпорта& место);
    ПрогонИмпортаТочек& прогон() { return m_run; }
    int Импортировано() const { return m_imported; }
    int НайденоИмен() const { return m_names; }

private:
    struct Охват {
        double minX = 100000000, minY = 100000000, maxX = -100000000, maxY = -100000000;
    };
    // A failed call: the run ends with ОшибкаИмпорта.
    struct Сбой {};

    QString Текст(const QString& expression);
    double Число(const QString& expression);
    double Округленное(const QString& expression);
    void Выполнить(const QString& statement);
    bool Подключить();
    std::optional<Охват> ОхватВыделения();
    // A column's value in the current row; empty when the column is not chosen.
    QString Значение(const QString& column);
    void Фигуры(int n);
    void Точки(int n);

    СредаПлана& m_env;
    const ТаблицыПлана& m_tables;
    СеансMapBasic& m_session;
    ПрогонИмпортаТочек m_run;
    std::array<int, 4> m_widen{0, 0, 0, 0};
    int m_imported = 0;
    int m_names = 0;
};
