#include "matrix_powers/data.h"

#include "explore/json.h"
#include "matrix_powers/matrix.h"

namespace matrix_powers {

std::string page_data(const explore::PageDrawn& drawn) {
    explore::Json json;
    json.open_object();
    json.key("program").string("matrix_powers");
    json.key("page").number(drawn.page);
    json.key("last").boolean(drawn.last);
    json.key("stopped").boolean(page_shown.stopped);
    json.key("first_exponent").number(page_shown.first_exponent);
    json.key("last_exponent").number(page_shown.last_exponent);
    json.close_object();
    return json.text();
}

}  // namespace matrix_powers
