/*
 * Joins the version macros of the included SDL.h as major.minor.patch and expects the same text as
 * the build's FOUND_SDL_VERSION.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Sdl12Headers, AreThoseOfTheSdl12ThatPkgConfigFound) {
    const std::string compiled = std::to_string(SDL_MAJOR_VERSION) + "." +
                                 std::to_string(SDL_MINOR_VERSION) + "." +
                                 std::to_string(SDL_PATCHLEVEL);
    EXPECT_EQ(compiled, FOUND_SDL_VERSION) << "pkg-config found " << FOUND_SDL_MODULE;
}

}  // namespace
