#pragma once
// varnspot on a machine: the cluster's spots in a list on the screen, the keys that move,
// filter and tune, and the announcer saying what is new. The machine gives the screen,
// keys, clock and announcer; the two network connections are the program's own.

#include <cstddef>
#include <optional>
#include <string>

#include "platform/machine.h"
#include "spot/cluster_session.h"
#include "spot/rig_tuner.h"
#include "spot/spot_list.h"
#include "spot/spot_options.h"

namespace spot {

inline constexpr const char* kAnnounceVariable = "VARNEL_ANNOUNCE";

class SpotApp {
 public:
  // Where the machine's wait cannot watch the connections (the simulated machine), they
  // are looked at at least this often.
  static constexpr platform::Micros kNetworkLook = std::chrono::milliseconds(20);
  static constexpr std::size_t kSearchLimit = 12;

  SpotApp(platform::Machine& machine, SpotOptions options);
  // Until q or F10, or a termination signal.
  void run();

  // One pass: the connections, the keys, the screen. False once the program is to end.
  bool step();

 private:
  void takeClusterLines();
  void takeLine(const std::string& line);
  bool handleKey(const platform::KeyEvent& key);
  bool handleSearchKey(const platform::KeyEvent& key);
  std::optional<Spot> selectedSpot() const;
  void keepCursorOn(const Spot& selected);
  void moveCursor(long by);
  void setBand(int key);
  void setKind(bool cw, bool phone, bool digital);
  void tuneSelected();
  void filterChanged();
  void sayCursorLine();
  long pageRows();  // what PgUp and PgDn move by: the list's rows on the screen now
  void say(const std::string& line);
  void draw();

  platform::Machine& machine_;
  SpotOptions options_;
  ClusterSession cluster_;
  RigTuner tuner_;
  SpotList spots_;
  Filter filter_;
  std::size_t cursor_ = 0;  // in the shown list
  std::size_t top_ = 0;     // the shown entry on the first row of the list
  std::string clusterLine_;
  std::string radioLine_;
  std::optional<std::string> search_;  // being typed after '/'
  bool announcing_ = false;
};

}  // namespace spot
