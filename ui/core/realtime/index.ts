// The realtime connection, the presence hook and the components that draw it.
// The connection itself (and the socket library) is imported from "./connection"
// on demand, so a page that draws presence does not wait for it.
export type { Connect, ConnectionDeps } from "./connection";
export { useLivePresence, useRemoteCursors, type LivePresence, type LivePresenceOptions } from "./useLivePresence";
export { PresenceSession, PRESENCE_TIMING, browserClock, type PresenceClock, type PresenceSocket } from "./presenceSession";
export { EMPTY_PRESENCE, type PresenceState } from "./presenceModel";
export { userColour, presenceColour, safeColour } from "./colour";
export * from "./events";
export { LiveCursorLayer, type ColourOf } from "./presence/LiveCursorLayer";
export { PresenceBar, presenceInitials } from "./presence/PresenceBar";
export { usePointerBroadcast } from "./presence/usePointerBroadcast";
export { RestingPointer, RESTING_POINTER_MS } from "./presence/restingPointer";
