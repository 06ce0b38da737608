#include "totient_plot/data.h"

#include "explore/json.h"
#include "totient_plot/plot.h"

namespace totient_plot {

std::string page_data(const explore::PageDrawn& drawn) {
    explore::Json json;
    json.open_object();
    json.key("program").string("totient_plot");
    json.key("page").number(drawn.page);
    json.key("last").boolean(drawn.last);
    json.key("x_scale").decimal(x_scale, 6);
    json.key("y_scale").decimal(y_scale, 6);
    json.close_object();
    return json.text();
}

}  // namespace totient_plot
