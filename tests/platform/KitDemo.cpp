// A small program of the kit's own for the real-window test: a window with a menu bar, a
// GL view and two scroll bars, which prints every hook it gets on stdout.
// Usage: kit_demo PANEL_DIRECTORY
#include <GL/gl.h>

#include <cstdio>
#include <string>

#include "platform/application/BApplication.h"
#include "platform/application/BMessage.h"
#include "platform/gl/BGLView.h"
#include "platform/interface/BAlert.h"
#include "platform/interface/BFilePanel.h"
#include "platform/interface/BMenu.h"
#include "platform/interface/BScrollBar.h"
#include "platform/interface/BWindow.h"
#include "platform/support/BString.h"

namespace {

// Flushes after each line because stdout is normally fully buffered when it goes to a pipe, and a
// program waiting for a line would not see it until the buffer filled.
void Log(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

class DemoView : public BGLView {
 public:
  explicit DemoView(BRect frame)
      : BGLView(frame, "GLview", B_FOLLOW_ALL_SIDES, 0, BGL_RGB | BGL_DOUBLE | BGL_DEPTH) {}

  void AttachedToWindow() override {
    // GL calls act on the current context, so the whole set-up stays between LockGL and UnlockGL.
    LockGL();
    BGLView::AttachedToWindow();
    glClearColor(0.9f, 0.9f, 0.9f, 0.0f);
    // The frame handed in by DemoWindow runs from 0 to 405 across and 20 to 405 down, both ends
    // included: 406 by 386 pixels. The viewport, the projection below and that frame must change
    // together.
    glViewport(0, 0, 406, 386);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 406, 386, 0, -1, 1);  // view pixels, y down
    glMatrixMode(GL_MODELVIEW);
    UnlockGL();
  }
  // Takes the focus without waiting for a click, so key presses reach KeyDown from the start.
  void AllAttached() override { MakeFocus(true); }

  // Set by DemoWindow once the bar exists and not deleted here. It is null until then, which is
  // why KeyDown tests it.
  BScrollBar* vBar = nullptr;

  // Grey, a red square near the top left, a blue one near the bottom right.
  void Render() {
    LockGL();
    // Uses the clear colour set in AttachedToWindow, so the view must be in the window before
    // Render is called. The depth buffer is left alone: GL starts with depth testing off and
    // nothing here turns it on.
    glClear(GL_COLOR_BUFFER_BIT);
    glBegin(GL_QUADS);
    glColor3f(1, 0, 0);
    glVertex2f(20, 20), glVertex2f(120, 20), glVertex2f(120, 120), glVertex2f(20, 120);
    glColor3f(0, 0, 1);
    glVertex2f(280, 260), glVertex2f(380, 260), glVertex2f(380, 360), glVertex2f(280, 360);
    glEnd();
    // Waits until the drawing is complete before the buffers are swapped.
    glFinish();
    SwapBuffers();
    UnlockGL();
  }

  void MouseDown(BPoint where) override {
    int32 buttons = 0;
    // The hook itself passes only the position, so the buttons are read from the message being
    // handled; the line says 0 if that field is missing.
    Window()->CurrentMessage()->FindInt32("buttons", &buttons);
    char line[80];
    std::snprintf(line, sizeof line, "down %d at %g,%g", buttons, where.x, where.y);
    Log(line);
  }
  void KeyDown(const char* bytes, int32 numBytes) override {
    std::string line = "key";
    for (int32 i = 0; i < numBytes; ++i) {
      char hex[4];
      // Without the cast, a byte from 0x80 up would be sign-extended where char is signed and
      // print as ffffff80, cut short by the buffer. As it is, a space, two digits and the
      // terminator fill hex exactly.
      std::snprintf(hex, sizeof hex, " %02x", static_cast<unsigned char>(bytes[i]));
      line += hex;
    }
    Log(line);
    // "z" puts the vertical bar back to 0, as a program moves its bars (even while the
    // user holds one); "f" and "g" to values between whole numbers, "o" to one beyond
    // the bar's end.
    const struct {
      char key;
      float value;
    } sets[] = {{'z', 0}, {'f', 0.5f}, {'g', 87.3f}, {'o', 200}};
    for (const auto& set : sets) {
      // A single byte must match, so a multi-byte character that begins with one of these letters
      // does nothing. The bar runs from -120 to 120, which puts 87.3 inside and 200 outside.
      if (numBytes == 1 && bytes[0] == set.key && vBar != nullptr) vBar->SetValue(set.value);
    }
  }
};

class DemoBar : public BScrollBar {
 public:
  DemoBar(BRect frame, const char* name, BView* target, float min, float max, orientation o)
      : BScrollBar(frame, name, target, min, max, o) {}
  void ValueChanged(float value) override {
    // The bar's name, "h" or "v", tells the reader of the log which of the two moved.
    char line[80];
    std::snprintf(line, sizeof line, "value %s %g", Name(), value);
    Log(line);
  }
};

class DemoWindow : public BWindow {
 public:
  // Lays out bounds of 0 to 420 each way: the view ends at 405 and the bars take 406 to 420 at the
  // right and bottom. Both bars target the view, so it is created before them.
  explicit DemoWindow(const char* panelDir)
      : BWindow(BRect(50, 50, 470, 470), "Kit Demo", B_TITLED_WINDOW,
                B_NOT_RESIZABLE | B_NOT_ZOOMABLE) {
    auto* file = new BMenu("File");
    // The four-character codes are the link to MessageReceived, which switches on the same ones; a
    // new item needs a case there too.
    file->AddItem(new BMenuItem("Beep", new BMessage('beep')));
    file->AddItem(new BMenuItem("Save As...", new BMessage('save')));
    file->AddItem(new BMenuItem("Open...", new BMessage('open')));
    file->AddSeparatorItem();
    file->AddItem(new BMenuItem("Quit", new BMessage('quit')));
    auto* help = new BMenu("Help");
    help->AddItem(new BMenuItem("About", new BMessage('abou')));
    help->AddItem(new BMenuItem("Warn", new BMessage('warn')));
    help->AddItem(new BMenuItem("Idea", new BMessage('idea')));
    help->AddItem(new BMenuItem("Caution", new BMessage('caut')));
    auto* bar = new BMenuBar(Bounds(), "menu");
    bar->AddItem(file);
    bar->AddItem(help);
    AddChild(bar);
    savePanel_ = new BFilePanel(B_SAVE_PANEL, nullptr, nullptr, 0, false);
    openPanel_ = new BFilePanel(B_OPEN_PANEL, nullptr, nullptr, B_FILE_NODE, false);
    for (BFilePanel* p : {savePanel_, openPanel_}) {
      p->SetPanelDirectory(panelDir);
      // The panels are made without a target, so this is what brings their answers to
      // MessageReceived as B_SAVE_REQUESTED and B_REFS_RECEIVED.
      p->SetTarget(BMessenger(this));
    }
    view_ = new DemoView(BRect(0, 20, 405, 405));
    AddChild(view_);
    AddChild(new DemoBar(BRect(0, 406, 405, 420), "h", view_, -180, 180, B_HORIZONTAL));
    auto* vBar = new DemoBar(BRect(406, 20, 420, 420), "v", view_, -120, 120, B_VERTICAL);
    AddChild(vBar);
    view_->vBar = vBar;
    Show();
    view_->Render();
    // Comes after the first Render, so whoever waits for this line finds the picture already drawn
    // and swapped.
    Log("ready");
  }
  ~DemoWindow() override {
    delete savePanel_;
    delete openPanel_;
  }

  // Closing the window must also end the application, or Run in main would go on without a window.
  // Returning true lets the window close.
  bool QuitRequested() override {
    Log("quit requested");
    be_app->PostMessage(B_QUIT_REQUESTED);
    return true;
  }

  void MessageReceived(BMessage* message) override {
    switch (message->what) {
      case 'beep': Log("menu beep"); break;
      // Show only opens the panel; the choice arrives later as a message of its own, handled
      // below.
      case 'save': savePanel_->Show(); break;
      case 'open': openPanel_->Show(); break;
      case 'quit': be_app->PostMessage(B_QUIT_REQUESTED); break;
      case 'abou': {
        const int32 answer = (new BAlert("", "The kit's demo.\n\nIt logs every hook.", "OK"))->Go();
        Log("alert " + std::to_string(answer));
        break;
      }
      // Go waits for a button and returns its index, so Cancel logs 0 and OK logs 1.
      case 'warn': {
        const int32 answer = (new BAlert("", "Wrong file !!!!!!", "Cancel", "OK", nullptr,
                                         B_WIDTH_AS_USUAL, B_STOP_ALERT))
                                 ->Go();
        Log("alert " + std::to_string(answer));
        break;
      }
      case 'idea':
      case 'caut': {
        const bool idea = message->what == 'idea';
        const int32 answer = (new BAlert("", idea ? "An idea." : "Careful.", "OK", nullptr, nullptr,
                                         B_WIDTH_AS_USUAL, idea ? B_IDEA_ALERT : B_WARNING_ALERT))
                                 ->Go();
        Log("alert " + std::to_string(answer));
        break;
      }
      // The directory and the typed name come as separate fields. They are logged side by side
      // with a space between, and no file is written.
      case B_SAVE_REQUESTED: {
        entry_ref dir;
        BString name;
        message->FindRef("directory", &dir);
        message->FindString("name", &name);
        Log("save " + dir.path + " " + name.String());
        break;
      }
      case B_REFS_RECEIVED: {
        entry_ref ref;
        // Reads the first reference only, even if the message carries several.
        message->FindRef("refs", &ref);
        Log("open " + ref.path);
        break;
      }
      default: break;
    }
  }

 private:
  DemoView* view_;
  BFilePanel* savePanel_;
  BFilePanel* openPanel_;
};

}  // namespace

int main(int argc, char** argv) {
  // The application object comes first because windows need it, and be_app, used by DemoWindow,
  // refers to it.
  BApplication app("application/x-vnd.tl-kit-demo");
  // Not deleted here: a window of this kit's kind deletes itself when it quits.
  new DemoWindow(argc > 1 ? argv[1] : "/tmp");
  app.Run();
  Log("run returned");
  return 0;
}
