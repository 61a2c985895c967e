/*
 * Builds the main window and turns its messages into actions on the cube. The constructor picks a
 * start folder for the file panels, then lays out menus, the GL view and the scroll bars, and
 * draws the first picture. From then on MessageReceived is the hub: menu items and panels only
 * send messages, and the handlers act on them. The view angles and the turn state (coordinate,
 * direction, degree) are shared with the view and with position loading, so a handler that changes
 * them also redraws and brings the bars into line.
 */
#include "app/QuorbGLWindow.h"

#include <string>

#include "interaction/CommandCodes.h"
#include "model/ViewAngles.h"
#include "platform/application/BApplication.h"
#include "platform/application/BMessenger.h"
#include "platform/interface/BAlert.h"
#include "platform/storage/BEntry.h"
#include "platform/storage/BPath.h"
#include "platform/storage/FindDirectory.h"

namespace {

// The directory part of a full path: "/a/b/tesselux" gives "/a/b".
BString DirectoryOf(const char* path) {
  // A null path counts as empty, has no slash and so gives "".
  std::string full = path != nullptr ? path : "";
  size_t slash = full.find_last_of('/');
  if (slash == std::string::npos) return "";
  // The root keeps its slash: "/tesselux" has its last slash at 0 and gives "/", while
  // "/a/b/tesselux" has it at 4 and gives the first four characters.
  return full.substr(0, slash == 0 ? 1 : slash).c_str();
}

}  // namespace

QuorbGLWindow::QuorbGLWindow(BRect frame)
    : BWindow(frame, "Tesse-Lux", B_TITLED_WINDOW, B_NOT_RESIZABLE | B_NOT_ZOOMABLE,
              B_CURRENT_WORKSPACE) {
  // One file object serves the window's whole life; LoadPosition points it at the chosen file.
  positionFile = new BFile();

  app_info info;
  // Needs be_app, so the application object must exist before this window is made.
  be_app->GetAppInfo(&info);
  BEntry executable(&info.ref, false);
  BPath path;
  executable.GetPath(&path);
  appDirectory = DirectoryOf(path.Path());
  // Installed for every user, that folder is not this user's to write and every save
  // there would fail: the panels then start in the user's home folder.
  BString panelDirectory = appDirectory;
  BPath home;
  // The home folder is looked up only when the program's own folder can't be written; if the
  // lookup fails too, the panels stay with the program's folder.
  if (!is_writable_directory(appDirectory.String()) &&
      find_directory(B_USER_DIRECTORY, &home) == B_OK)
    panelDirectory = home.Path();

  savePanel =
      new BFilePanel(B_SAVE_PANEL, nullptr, nullptr, 0, false, nullptr, nullptr, false, true);
  openPanel = new BFilePanel(B_OPEN_PANEL, nullptr, nullptr, B_FILE_NODE, false, nullptr, nullptr,
                             false, true);
  savePanel->SetPanelDirectory(panelDirectory.String());
  // With the window as target, a confirmed panel arrives in MessageReceived as B_SAVE_REQUESTED or
  // B_REFS_RECEIVED.
  savePanel->SetTarget(BMessenger(this));
  openPanel->SetPanelDirectory(panelDirectory.String());
  openPanel->SetTarget(BMessenger(this));

  gameMenu = new BMenu("Game", B_ITEMS_IN_COLUMN);
  cleanUpItem = new BMenuItem("Clean Up", new BMessage(kCleanUpCommand), 0, 0);
  exitItem = new BMenuItem("Exit", new BMessage(kExitCommand), 0, 0);
  loadItem = new BMenuItem("Load", new BMessage(kLoadCommand), 0, 0);
  saveItem = new BMenuItem("Save", new BMessage(kSaveCommand), 0, 0);
  gameMenu->AddItem(cleanUpItem);
  gameMenu->AddSeparatorItem();
  gameMenu->AddItem(loadItem);
  gameMenu->AddItem(saveItem);
  gameMenu->AddSeparatorItem();
  gameMenu->AddItem(exitItem);

  helpMenu = new BMenu("Help", B_ITEMS_IN_COLUMN);
  aboutItem = new BMenuItem("About...", new BMessage(kAboutCommand), 0, 0);
  helpItem = new BMenuItem("Help", new BMessage(kHelpCommand), 0, 0);
  helpMenu->AddItem(aboutItem);
  helpMenu->AddItem(helpItem);

  menuBar =
      new BMenuBar(Bounds(), "menu", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, B_ITEMS_IN_ROW, true);
  menuBar->AddItem(gameMenu);
  menuBar->AddItem(helpMenu);
  AddChild(menuBar);

  // BRect edges are inclusive, so this view is 406 by 386 pixels, below a strip of 20 for the menu
  // bar.
  glView = new QuorbGLView(BRect(0, 20, 405, 405));
  AddChild(glView);

  // Both bars are handed the view, so it has to be created first.
  vScroll = new VScrollBar(BRect(406, 20, 420, 420), "leftright", glView);
  hScroll = new HScrollBar(BRect(0, 406, 405, 420), "updown", glView);
  AddChild(hScroll);
  AddChild(vScroll);

  Show();
  glView->Render(angleX, angleY, coordinate, direction, where, degree);
}

// The views go with the window; the panels and the file object are the window's own.
QuorbGLWindow::~QuorbGLWindow() {
  delete savePanel;
  delete openPanel;
  delete positionFile;
}

bool QuorbGLWindow::QuitRequested() {
  // Closing the window ends the whole program, not just the window.
  be_app->PostMessage(B_QUIT_REQUESTED);
  return true;
}

void QuorbGLWindow::MessageReceived(BMessage* message) {
  switch (message->what) {
    case kCleanUpCommand: CleanUp(); break;
    case kExitCommand: be_app->PostMessage(B_QUIT_REQUESTED); break;
    case kLoadCommand: openPanel->Show(); break;
    case kSaveCommand: savePanel->Show(); break;
    case kAboutCommand: ShowAbout(); break;
    case kHelpCommand: ShowHelp(); break;
    case kSyncScrollBars: SyncScrollBars(); break;
    case B_SAVE_REQUESTED: SavePosition(message); break;
    case B_REFS_RECEIVED: LoadPosition(message); break;
    default: break;  // not ours, and not handed on
  }
}

void QuorbGLWindow::CleanUp() {
  angleX = view::kStartTilt;
  angleY = view::kStartSpin;
  // The cube and the turn state are reset before Render, so the picture shows a solved cube at
  // rest. The bars follow last, because they take their values from the new angles.
  glView->InitCube(true);
  degree = 0.0f;
  coordinate = "";
  direction = true;
  glView->StopTurn();
  glView->Render(angleX, angleY, coordinate, direction, where, degree);
  SyncScrollBars();
}

// Each bar whose value changes reports through its hook, which stores the angle and
// has the view re-choose the facing face and redraw.
void QuorbGLWindow::SyncScrollBars() {
  hScroll->SetValue(angleY);
  vScroll->SetValue(angleX);
}

void QuorbGLWindow::ShowAbout() {
  BAlert* alert = new BAlert("",
                             "Quorb's cube.\n"
                             "\n"
                             "by the Tesse-Lux developers\n"
                             "tesselux@example.org",
                             "Enjoy", nullptr, nullptr, B_WIDTH_AS_USUAL, B_INFO_ALERT);
  alert->Go();
}

void QuorbGLWindow::ShowHelp() {
  BAlert* alert = new BAlert("",
                             "Use scrollbars or arrow keys to turn\nthe Cube. When some edge "
                             "would be highlighted, click right mouse button to turn it "
                             "clockwise; or click left mouse button to turn it "
                             "counterclockwise",
                             "OK", nullptr, nullptr, B_WIDTH_AS_USUAL, B_IDEA_ALERT);
  alert->Go();
}
