// hibimaker: writes the calendar of one month as an HTML page.
#include <cstdio>

#include "app/CommandLine.h"
#include "app/MainForm.h"
#include "app/hibimaker.xpm"
#include "vcl/Startup.h"
#include "vcl/StopSignals.h"

int main(int argc, char** argv) {
    if (auto status = cli::RunCommandLine(argc, argv)) return *status;
    if (!OpenDisplayOrExplain()) return 1;
    // Before Qt starts a thread, and outliving the application it is read in.
    StopSignals stops;
    TApplication application(argc, argv);
    application.Guard([&] {
        application.Initialize();
        stops.TakeBetweenEvents();
        application.SetTitle("hibimaker");
        application.SetIcon(hibimaker_xpm);
        application.SetDesktopEntry("org.hibimaker.hibimaker");
        application.CreateForm(Form1);
        application.Run();
    });
    return 0;
}
