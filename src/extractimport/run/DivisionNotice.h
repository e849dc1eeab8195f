#pragma once

#include <QHash>
#include <QString>

class PlanDocument;

// An extract imported into the formed plots fills, by its mapping, fields that describe the
// parcel itself: its own number as the designation, its previous numbers as the numbers the
// plot is formed from, its area, its neighbours and its address type. For a division these speak of the
// parent, not of the plot; the import keeps them as the mapping gives them and its closing
// message names them (the address type, which extracts seldom give, also when it stays empty).

// The values of those fields in every instance of the formed plots, taken before a run.
struct ПоляОбразуемых {
    QHash<int, QString> значения;  // by element number; a table by its filled rows' texts
};
ПоляОбразуемых ПоляОбразуемыхДоИмпорта(const PlanDocument& план);

// The closing message's part about them: a heading and one line a field that the run filled or
// changed, in the words of the section's captions; "" when the run touched none of them.
QString ЧтоПроверитьПриРазделе(const PlanDocument& план, const ПоляОбразуемых& до);
