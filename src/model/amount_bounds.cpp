#include "model/amount_bounds.h"

#include <algorithm>
#include <cmath>

double DocumentLines::boundedAmount(double amount)
{
    if (std::isnan(amount))
        return 0;
    return std::clamp(amount, -maxTypedAmount, maxTypedAmount);
}
