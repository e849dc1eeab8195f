#pragma once

class ПрогонРасчета;
enum class ИтогРасчета;

// The area of a formed plot, a refined plot (from its refined or its existing coordinates) or
// a formed part with its admissible error, from the point table of the same section instance,
// written into the area field as "1234±12" or "1234 кв.м ± 12 кв.м"; a plot of several
// contours gets one more line per contour. Keys ОУПлощадьЗемУч, УУПлощадьЗемУч,
// УУПлощадьКадастрЗемУ (no error written) and ОбразЧастиПлощадь.
ИтогРасчета ПлощадьУчастка(ПрогонРасчета& прогон);
