import { useEffect, useState } from "react";
import { fetchAuthedImage } from "../../core/http/images";

export type ImageLoad = { state: "idle" } | { state: "loading" } | { state: "ready"; src: string } | { state: "failed" };

/**
 * A displayable address for a picture, asked for only while `wanted`: task
 * pictures come through the session (an object address, released on change),
 * others as they are. A failed fetch reads "failed".
 */
export function useImageAddress(address: string | undefined, wanted: boolean): [ImageLoad, () => void] {
  const [load, setLoad] = useState<{ for: string; value: ImageLoad }>();

  useEffect(() => {
    if (!address || !wanted) return;
    let current = true;
    let objectAddress: string | undefined;
    void fetchAuthedImage(address).then((src) => {
      if (src?.startsWith("blob:")) objectAddress = src;
      if (current) setLoad({ for: address, value: src ? { state: "ready", src } : { state: "failed" } });
      else if (objectAddress) URL.revokeObjectURL(objectAddress);
    });
    return () => {
      current = false;
      if (objectAddress) URL.revokeObjectURL(objectAddress);
    };
  }, [address, wanted]);

  const value: ImageLoad = !address || !wanted ? { state: "idle" } : load?.for === address ? load.value : { state: "loading" };
  const fail = () => address && setLoad({ for: address, value: { state: "failed" } });
  return [value, fail];
}
