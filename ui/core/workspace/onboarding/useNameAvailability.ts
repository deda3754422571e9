import { useEffect, useState } from "react";
import { workspaceApi } from "../api";
import { NameAvailabilityCheck, type Availability } from "./nameAvailability";

/** The availability of `name` (undefined: no check applies), checked as the user types. */
export function useNameAvailability(name: string | undefined): Availability {
  const [availability, setAvailability] = useState<Availability>({ status: "idle" });
  const [checker] = useState(() => new NameAvailabilityCheck((text) => workspaceApi.checkWorkspaceName(text), setAvailability));

  useEffect(() => {
    checker.update(name);
  }, [checker, name]);

  // The page may go away while a check waits: nothing fires after it.
  useEffect(() => () => checker.cancel(), [checker]);

  return availability;
}
