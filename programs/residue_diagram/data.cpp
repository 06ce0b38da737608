#include "residue_diagram/data.h"

#include "explore/json.h"

namespace residue_diagram {

std::string page_data(const explore::PageDrawn& drawn) {
    explore::Json json;
    json.open_object();
    json.key("program").string("residue_diagram");
    json.key("page").number(drawn.page);
    json.key("last").boolean(drawn.last);
    json.close_object();
    return json.text();
}

}  // namespace residue_diagram
