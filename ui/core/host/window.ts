import { HOST_EVENTS, listen, type HostEvent, type Unlisten } from "./events";
import type { HostInternals } from "./internals";

/** The window's inner size in physical pixels, as "host://resize" reports it. */
export interface PhysicalSize {
  width: number;
  height: number;
}

/** The window the page runs in; every operation names it by label. */
export interface HostWindow {
  readonly label: string;
  isMaximized(): Promise<boolean>;
  minimize(): Promise<void>;
  toggleMaximize(): Promise<void>;
  /** Goes through the host's close rule: the window hides and the program stays in the tray. */
  close(): Promise<void>;
  onResized(handler: (event: HostEvent<PhysicalSize>) => void): Promise<Unlisten>;
}

/** The current window, as the host's metadata names it. */
export function currentWindow(internals: HostInternals): HostWindow {
  const label = internals.metadata.currentWindow.label;
  const run = async (command: string) => {
    await internals.invoke(`plugin:window|${command}`, { label });
  };
  return {
    label,
    isMaximized: async () => (await internals.invoke("plugin:window|is_maximized", { label })) === true,
    minimize: () => run("minimize"),
    toggleMaximize: () => run("toggle_maximize"),
    close: () => run("close"),
    onResized: (handler) => listen(internals, HOST_EVENTS.resize, { kind: "Window", label }, handler),
  };
}
