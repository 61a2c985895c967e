// The main window: menus, the GL view, the two scroll bars, the file panels, the window's
// commands and the position file.
#pragma once

#include "app/PositionFile.h"
#include "interaction/QuorbGLView.h"
#include "interaction/ScrollBars.h"
#include "model/Cube.h"
#include "platform/application/BMessage.h"
#include "platform/interface/BFilePanel.h"
#include "platform/interface/BMenu.h"
#include "platform/interface/BWindow.h"
#include "platform/storage/BFile.h"
#include "platform/support/BRect.h"
#include "platform/support/BString.h"

class QuorbGLWindow : public BWindow {
 public:
  explicit QuorbGLWindow(BRect frame);
  ~QuorbGLWindow() override;

  void MessageReceived(BMessage* message) override;
  bool QuitRequested() override;

  // Encode or decode one cubie record at the current offset of the file image.
  void SaveCube(Colour* record);
  void LoadCube(Colour* record);

  QuorbGLView* glView = nullptr;
  HScrollBar* hScroll = nullptr;  // "updown": angleY
  VScrollBar* vScroll = nullptr;  // "leftright": angleX
  BMenuBar* menuBar = nullptr;
  BMenu* gameMenu = nullptr;
  BMenu* helpMenu = nullptr;
  BMenuItem* exitItem = nullptr;
  BMenuItem* aboutItem = nullptr;
  BMenuItem* helpItem = nullptr;
  BMenuItem* cleanUpItem = nullptr;
  BMenuItem* loadItem = nullptr;
  BMenuItem* saveItem = nullptr;
  BFilePanel* savePanel = nullptr;
  BFilePanel* openPanel = nullptr;
  BString appDirectory;  // where the executable lives; both panels start there
  BFile* positionFile = nullptr;

 private:
  void CleanUp();
  void SyncScrollBars();
  void ShowAbout();
  void ShowHelp();
  void SavePosition(BMessage* message);
  void LoadPosition(BMessage* message);
  void SaveFailed(const char* what, status_t status);

  // The whole file as it is written or as it was read; SaveCube and LoadCube move
  // through it from fileOffset.
  uint8 fileBytes[position_file::kSize] = {};
  size_t fileOffset = 0;
};
