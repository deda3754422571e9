import { imageAddress } from "./imageAddress";

interface PictureProps {
  src: string | null | undefined;
  initials: string;
  /** Side in pixels. */
  size?: number;
  rounded?: "full" | "lg";
  alt?: string;
}

/** A logo or avatar, or its initials when there is no usable image. */
export function Picture({ src, initials, size = 36, rounded = "lg", alt = "" }: PictureProps) {
  const address = imageAddress(src);
  const shape = rounded === "full" ? "rounded-full" : "rounded-lg";
  const box = { width: size, height: size };
  if (address) return <img src={address} alt={alt} style={box} className={`${shape} shrink-0 object-cover`} />;
  return (
    <span
      aria-hidden="true"
      style={{ ...box, fontSize: Math.max(10, Math.round(size * 0.4)) }}
      className={`${shape} flex shrink-0 items-center justify-center bg-violet-100 font-semibold text-violet-800 dark:bg-violet-900 dark:text-violet-100`}
    >
      {initials}
    </span>
  );
}
