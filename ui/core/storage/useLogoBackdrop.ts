import { useEffect, useState } from "react";
import { logoBackdrop, type LogoBackdrop } from "./logoContrast";

/** The backdrop for the logo at `address`; none until known, and for no address. */
export function useLogoBackdrop(address: string | null | undefined): LogoBackdrop {
  const [result, setResult] = useState<{ address: string; backdrop: LogoBackdrop }>();
  useEffect(() => {
    if (!address) return;
    let current = true;
    void logoBackdrop(address).then((backdrop) => current && setResult({ address, backdrop }));
    return () => {
      current = false;
    };
  }, [address]);
  return result && result.address === address ? result.backdrop : undefined;
}
