#include "crt_solve/data.h"

#include "explore/json.h"

namespace crt_solve {

std::string page_data(const explore::PageDrawn& drawn) {
    explore::Json json;
    json.open_object();
    json.key("program").string("crt_solve");
    json.key("page").number(drawn.page);
    json.key("last").boolean(drawn.last);
    json.close_object();
    return json.text();
}

}  // namespace crt_solve
