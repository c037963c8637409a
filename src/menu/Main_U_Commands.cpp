// The main menu window's commands: the maker's pages, the documents and the exit.
#include "menu/Main_U.h"

#include "dialogs/Txt_U.h"
#include "menu/WebAddresses.h"
#include "platform/Shell.h"
#include "session/Session.h"

namespace {
// Holds no busy stretch, unlike the documents below: no dialog of the menu's own stands over it
// here.
void OpenWebPage(const QByteArray& address) {
    Shell::Open(address);
}
} // namespace

void TARFrm::ImgBM_VelquorClick(TControl*) {
    OpenWebPage(WebAddresses::makerSite());
}

void TARFrm::ImgMM_ChangePDDClick(TControl*) {
    OpenWebPage(WebAddresses::ruleChanges());
}

void TARFrm::ImgMM_AdmClick(TControl*) {
    OpenWebPage(WebAddresses::responsibility());
}

void TARFrm::Img_Group_VKClick(TControl*) {
    OpenWebPage(WebAddresses::vkGroup());
}

void TARFrm::Img_Group_OKClick(TControl*) {
    OpenWebPage(WebAddresses::okGroup());
}

void TARFrm::ImgBM_LicClick(TControl*) {
    ShowDocumentOfLanguage("License.txt", "License_BY.txt");
}

void TARFrm::ImgBM_ReadmeClick(TControl*) {
    ShowDocumentOfLanguage("Readme.txt", "Readme_BY.txt");
}

void TARFrm::ImgBM_HelpClick(TControl*) {
    ShowDocumentOfLanguage("Links.txt", "Links_BY.txt");
}

// The file name goes on unchecked; ShowDocument itself looks for the file and warns when it is
// missing or too large.
void TARFrm::ShowDocumentOfLanguage(const char* russianName, const char* belarusianName) {
    // Held by name until the function returns. ShowDocument runs its window modally, so the menu
    // counts as busy until the reader closes it.
    const MenuState::Busy busy = m_state.BeginBusy();
    const uint8_t language = m_session.Language();
    // The pictures fall back to Russian for any language but Belarusian; the documents have no
    // such fallback.
    const char* name = language == Language::Russian      ? russianName
                       : language == Language::Belarusian ? belarusianName
                                                          : nullptr;
    // A language without documents shows nothing.
    if (name != nullptr && m_peers.documents)
        m_peers.documents->ShowDocument(name);
}

// Goes through closeEvent, which only hides the window when MenuState refuses to end yet, as while
// the training program runs.
void TARFrm::ImgMM_ExitClick(TControl*) {
    close();
}
