// web_page.cpp: the calls into web/page.js, which keeps the page's side under Module.squadPage.
#include "platform/backend/sdl/web_page.h"

#include <emscripten.h>

#include <cstdlib>

namespace sdl::web {

// clang-format off
EM_JS(int, squad_page_storage_kind, (), { return Module.squadPage.storage.kind; });
// Returns a new heap block that the caller must free. A missing reason becomes an empty string, so
// there is text to copy either way.
EM_JS(char*, squad_page_storage_reason, (), {
    return allocateUTF8(Module.squadPage.storage.reason || "");
});
EM_JS(void, squad_page_copy_save, (), { Module.squadPage.copySave(); });
// UTF8ToString decodes the text into a JavaScript string during the call, so the C++ pointer need
// not outlive it.
EM_JS(void, squad_page_notice, (const char* line), { Module.squadPage.notice(UTF8ToString(line)); });
EM_JS(void, squad_page_title, (const char* title), { document.title = UTF8ToString(title); });
EM_JS(void, squad_page_keep_awake, (), { Module.squadPage.keepAwake(); });
EM_JS(void, squad_page_open_link, (const char* url), { Module.squadPage.openLink(UTF8ToString(url)); });
EM_JS(void, squad_page_first_frame, (), { Module.squadPage.firstFrame(); });
EM_JS(void, squad_page_ended, (int status), { Module.squadPage.ended(status); });
// clang-format on

PageStorage pageStorage() {
    PageStorage storage;
    // These numbers must agree with the ones the page's script sets. Any value other than 0 or 2
    // counts as Memory, so an unknown kind does not promise that the save will last.
    switch (squad_page_storage_kind()) {
        case 0:
            storage.kind = SaveStorage::Persistent;
            break;
        case 2:
            storage.kind = SaveStorage::InUse;
            break;
        default:
            storage.kind = SaveStorage::Memory;
            break;
    }
    char* reason = squad_page_storage_reason();
    // The assignment copies the characters into the std::string, so it has to come before the
    // block is freed.
    storage.reason = reason;
    std::free(reason);  // allocateUTF8 allocates with malloc
    return storage;
}

void startSaveCopy() { squad_page_copy_save(); }
void showNotice(const std::string& line) { squad_page_notice(line.c_str()); }
void setTitle(const std::string& title) { squad_page_title(title.c_str()); }
void keepScreenAwake() { squad_page_keep_awake(); }
void openLink(const std::string& url) { squad_page_open_link(url.c_str()); }
void markFirstFrame() { squad_page_first_frame(); }
void gameEnded(int status) { squad_page_ended(status); }

}  // namespace sdl::web
