// Shows the isomorphism from the residues modulo 12 to the pairs of residues modulo 4 and 3.
#include <SDL_ttf.h>

#include "diagram.h"
#include "raster/surface.h"

int main() {
    open_window();
    clear_page();
    first_modulus = FIRST_MODULUS;
    second_modulus = SECOND_MODULUS;
    open_label_font();
    draw_diagram();
    present_page();
    wait_key_or_quit();
    TTF_CloseFont(label_font);
    TTF_Quit();
    return 0;
}
