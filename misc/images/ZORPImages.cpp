/*
 * Keeps a table from names to functions that make images, and runs such a function when its image
 * is first asked for. The result is cached in the table and callers get copies, so they may alter
 * what they receive. One lock guards the table for registration and lookup alike. The built-in
 * blank image, icon and gear animation frames are drawn by code here and enter the table while the
 * library loads, through the same registration call that others use.
 */
#include "ZORPImages.h"

#include <cmath>
#include <map>
#include <mutex>

const unsigned char ZORPImageBackground[3] = {192, 192, 192};

namespace {

struct Entry {
    std::function<wxImage()> maker;
    wxImage image;  // made on first use
};

struct Registry {
    std::mutex lock;
    std::map<wxString, Entry> entries;
};

// Created on the first call, so static initialisers elsewhere can register images before this
// file's own have run.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

wxImage Plain(int w, int h, const unsigned char rgb[3]) {
    wxImage image(w, h, false);
    image.SetRGB(wxRect(0, 0, w, h), rgb[0], rgb[1], rgb[2]);
    return image;
}

// A gear of the given number of teeth, turned by the angle (radians), centred
// on the image's background; frames of the busy animations.
wxImage Gear(int w, int h, int teeth, double angle, const unsigned char body[3]) {
    wxImage image = Plain(w, h, ZORPImageBackground);
    const double cx = (w - 1) / 2.0, cy = (h - 1) / 2.0;
    const double outer = std::min(w, h) / 2.0 - 1;
    const double root = outer * 0.78, hole = outer * 0.28;
    const double pi = 3.14159265358979323846;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            double dx = x - cx, dy = y - cy;
            double r = std::sqrt(dx * dx + dy * dy);
            if (r > outer || r < hole) continue;
            bool solid = r <= root;
            if (!solid) {
                double a = std::atan2(dy, dx) - angle;
                // Adding 1000 keeps the number positive, since fmod of a negative value is
                // negative. The fraction is the place within one tooth period: the first half is
                // tooth, the second half gap.
                double phase = std::fmod(a * teeth / (2 * pi) + 1000.0, 1.0);
                solid = phase < 0.5;
            }
            if (solid) image.SetRGB(x, y, body[0], body[1], body[2]);
        }
    }
    return image;
}

// The library's own images, registered when the library is loaded.
struct BuiltIns {
    BuiltIns() {
        ZORPRegisterImage("cmd_blank", [] { return Plain(16, 15, ZORPImageBackground); });
        ZORPRegisterImage("app_icon", [] {
            static const unsigned char ink[3] = {0, 64, 128};
            wxImage image = Gear(32, 32, 10, 0, ink);
            return image;
        });
        struct Set {
            const char* prefix;
            int frames, w, h, teeth;
            unsigned char body[3];
        };
        static const Set sets[] = {
            {"gear1_frame", 13, 54, 36, 12, {64, 64, 96}},
            {"gear2_frame", 5, 77, 60, 10, {0, 0, 128}},
            {"gear3_frame", 13, 33, 20, 8, {64, 64, 96}},
        };
        for (const Set& set : sets) {
            for (int i = 0; i < set.frames; ++i) {
                // The pointer outlives this constructor because the array is static; the image is
                // drawn much later.
                const Set* s = &set;
                ZORPRegisterImage(wxString::Format("%s%02d", set.prefix, i), [s, i] {
                    // The frames together turn the gear by one tooth: 12 teeth and 13 frames give
                    // 30/13, about 2.3 degrees a frame, so frame 0 follows the last one smoothly.
                    double step = 2 * 3.14159265358979323846 / s->teeth / s->frames;
                    return Gear(s->w, s->h, s->teeth, i * step, s->body);
                });
            }
        }
    }
};
BuiltIns builtIns;

}  // namespace

void ZORPRegisterImage(const wxString& name, std::function<wxImage()> maker) {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    Entry& entry = registry.entries[name];
    entry.maker = std::move(maker);
    // Drops an image made by an earlier function of this name, so the next request uses the new
    // one.
    entry.image = wxImage();
}

void ZORPRegisterXpmImage(const wxString& name, const char* const* xpm) {
    ZORPRegisterImage(name, [xpm] { return wxImage(xpm); });
}

bool ZORPHasImage(const wxString& name) {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    return registry.entries.count(name) != 0;
}

wxImage ZORPGetImage(const wxString& name) {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    auto it = registry.entries.find(name);
    if (it == registry.entries.end()) return wxImage();
    // The function runs with the lock held, so it must not call back into this registry. If it
    // returns an invalid image, it is run again on the next request.
    if (!it->second.image.IsOk() && it->second.maker) it->second.image = it->second.maker();
    return it->second.image.Copy();
}

wxBitmap ZORPGetBitmap(const wxString& name) {
    wxImage image = ZORPGetImage(name);
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}
