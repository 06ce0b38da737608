#include "crt_factorial_real/data.h"

#include "crt_factorial_real/rebuild_real.h"
#include "explore/factorial.h"
#include "explore/json.h"

namespace crt_factorial_real {

std::string page_data(const explore::PageDrawn& drawn) {
    explore::Json json;
    json.open_object();
    json.key("program").string("crt_factorial_real");
    json.key("page").number(drawn.page);
    json.key("last").boolean(drawn.last);
    json.key("reach").string(
        explore::factorial_reach(std::vector<int>(moduli, moduli + prime_count), n_value));
    json.close_object();
    return json.text();
}

}  // namespace crt_factorial_real
